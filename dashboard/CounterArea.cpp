/*
 * Packs counter values into the area byte by byte, lowest byte first. The typed get and set
 * methods carry a value's bits in an unsigned integer through load and store, so the stored bytes
 * do not depend on the host's byte order.
 */
#include "dashboard/CounterArea.h"

#include <bit>

namespace korv {

uint64_t CounterArea::load(std::size_t offset, std::size_t size) const {
    uint64_t value = 0;
    // Bytes past the end read as 0: 8 bytes at offset 36 give four stored bytes and a zero upper
    // half. The size must not exceed 8.
    for (std::size_t i = 0; i < size && offset + i < kSize; ++i)
        value |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
    return value;
}

void CounterArea::store(std::size_t offset, std::size_t size, uint64_t value) {
    for (std::size_t i = 0; i < size && offset + i < kSize; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

int32_t CounterArea::get(CounterSlot<int32_t> slot) const {
    return static_cast<int32_t>(static_cast<uint32_t>(load(slot.offset, 4)));
}

double CounterArea::get(CounterSlot<double> slot) const {
    return std::bit_cast<double>(load(slot.offset, 8));
}

uint64_t CounterArea::get(CounterSlot<uint64_t> slot) const {
    return load(slot.offset, 8);
}

void CounterArea::set(CounterSlot<int32_t> slot, int32_t value) {
    store(slot.offset, 4, static_cast<uint32_t>(value));
}

void CounterArea::set(CounterSlot<double> slot, double value) {
    store(slot.offset, 8, std::bit_cast<uint64_t>(value));
}

void CounterArea::set(CounterSlot<uint64_t> slot, uint64_t value) {
    store(slot.offset, 8, value);
}

void CounterArea::clear(std::size_t offset, std::size_t count) {
    // Stops at the end of the area, as load and store do.
    for (std::size_t i = offset; i < offset + count && i < kSize; ++i)
        bytes[i] = 0;
}

} // namespace korv
