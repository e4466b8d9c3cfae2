#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace korv {

// Where one value of a field's counter area lives: its type and byte offset.
template <class T>
struct CounterSlot {
    std::size_t offset;
};

// The 40 bytes of per-meaning values of a field. The layout file stores them byte for byte,
// so values are kept little-endian at fixed offsets whatever the host, and the meaning decides
// which offsets mean what (CounterLayout). Bytes a meaning does not use keep what an earlier
// meaning left there.
class CounterArea {
public:
    static constexpr std::size_t kSize = 40;
    using Bytes = std::array<uint8_t, kSize>;

    int32_t get(CounterSlot<int32_t> slot) const;
    double get(CounterSlot<double> slot) const;
    uint64_t get(CounterSlot<uint64_t> slot) const;
    void set(CounterSlot<int32_t> slot, int32_t value);
    void set(CounterSlot<double> slot, double value);
    void set(CounterSlot<uint64_t> slot, uint64_t value);
    void clear(std::size_t offset, std::size_t count);

    bool operator==(const CounterArea&) const = default;

    Bytes bytes{};

private:
    uint64_t load(std::size_t offset, std::size_t size) const;
    void store(std::size_t offset, std::size_t size, uint64_t value);
};

// The meaning of each offset, per meaning.
struct CounterLayout {
    struct Altitude { // 1
        static constexpr CounterSlot<double> shift{0}; // metres
    };
    struct GpsTime { // 6
        static constexpr CounterSlot<int32_t> dateOrderCopy{0}; // not read
        static constexpr CounterSlot<int32_t> spareCopy{4};     // not read
        static constexpr CounterSlot<int32_t> gmt{8};
    };
    struct GpsDate { // 7
        static constexpr CounterSlot<int32_t> dateOrder{0};
        static constexpr CounterSlot<int32_t> gmt{8};
    };
    struct GpsTimeAndDate { // 24
        static constexpr CounterSlot<int32_t> dateOrder{0};
        static constexpr CounterSlot<int32_t> spareCopy{4}; // not read
        static constexpr CounterSlot<int32_t> gmt{8};
    };
    struct LocalTime { // 17
        static constexpr CounterSlot<int32_t> dateOrderCopy{0}; // not read
        static constexpr CounterSlot<int32_t> spareCopy{4};     // not read
    };
    struct LocalDate { // 18, 23
        static constexpr CounterSlot<int32_t> dateOrder{0};
    };
    struct CourseText { // 16
        static constexpr CounterSlot<int32_t> language{0}; // 0 English, 1 Russian
    };
    struct AverageSpeed { // 11
        static constexpr CounterSlot<int32_t> countedSeconds{0};
        static constexpr CounterSlot<double> meanSpeed{8};
    };
    struct AverageWithStops { // 22
        static constexpr CounterSlot<int32_t> restThreshold{0};
        static constexpr CounterSlot<int32_t> countedSeconds{4};
        static constexpr CounterSlot<int32_t> stopSeconds{8};
        static constexpr CounterSlot<double> meanSpeed{16};
    };
    struct Odometer { // 14
        static constexpr CounterSlot<int32_t> running{0};
        static constexpr CounterSlot<double> distance{8};
        static constexpr CounterSlot<double> meanSpeed{16};
        static constexpr CounterSlot<int32_t> countedSeconds{24};
    };
    struct Maximum { // 25, 26
        static constexpr CounterSlot<double> maximum{0};
    };
    struct TimeToAccel { // 13
        static constexpr CounterSlot<double> accelTarget{0};
        static constexpr CounterSlot<int32_t> armed{8};
        static constexpr CounterSlot<double> elapsed{16};
    };
    struct TravelTime { // 15
        static constexpr CounterSlot<double> travelTarget{0};
        static constexpr CounterSlot<int32_t> armed{8};
        static constexpr CounterSlot<double> meanSpeed{16};
        static constexpr CounterSlot<double> distance{24};
        static constexpr CounterSlot<double> elapsed{32};
    };
    struct Minimum { // 27, 28
        static constexpr CounterSlot<double> none{0}; // -1.0, not read
    };
    struct StopWatch { // 61
        static constexpr CounterSlot<int32_t> running{0};
        static constexpr CounterSlot<uint64_t> milliseconds{8};
        static constexpr CounterSlot<uint64_t> previousMilliseconds{16};
    };
};

} // namespace korv
