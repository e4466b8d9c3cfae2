#include "positioning/SkyMerger.h"

#include <algorithm>
#include <limits>

namespace sentrel {

namespace {

constexpr int kTableMessages = GPSInfo::kMaxSatellites / 4;

} // namespace

SkyMerger::SkyMerger(GPSInfo& record) : record_(record) {}

bool SkyMerger::begin(Talker talker, int message, int32_t inView, bool& published) {
    const auto index = static_cast<uint8_t>(talker);
    const uint32_t bit = 1u << index;
    published = false;
    if (open_ && message == 1 && (talkers_ & bit) != 0)
        published = publish();
    open_ = true;
    if ((talkers_ & bit) == 0) {
        talkers_ |= bit;
        ++talkerCount_;
    }
    inView_[index] = inView;
    talker_ = index;
    message_ = message;
    return !combined_ && talkerCount_ == 1;
}

bool SkyMerger::publish() {
    bool changed = false;
    if (talkerCount_ > 1) {
        publishMerged();
        combined_ = true;
        changed = true;
    } else if (combined_) {
        // Back to one system: the table as that receiver alone would have filled it.
        publishSingle();
        combined_ = false;
        changed = true;
    }
    clearRun();
    return changed;
}

// The order of the table as one number per entry, largest first: the signal, then the talker
// (GPS first), then the arrival (earlier first), which also names the entry. The strongest
// twelve are kept sorted as the entries go by; a run holds a few dozen.
void SkyMerger::publishMerged() {
    constexpr size_t kShown = GPSInfo::kMaxSatellites;
    std::array<uint64_t, kShown> top{};
    size_t shown = 0;
    for (size_t i = 0; i < count_; ++i) {
        const Entry& e = run_[i];
        const auto snr = static_cast<uint64_t>(std::clamp(e.satellite.snr, 0, 0xFFFF));
        const uint64_t key =
            snr << 24 | static_cast<uint64_t>(kTalkers - 1 - e.talker) << 16 | (0xFFFF - i);
        if (shown == kShown && key <= top[kShown - 1])
            continue;
        size_t at = shown < kShown ? shown++ : kShown - 1;
        for (; at > 0 && top[at - 1] < key; --at)
            top[at] = top[at - 1];
        top[at] = key;
    }
    for (size_t i = 0; i < shown; ++i)
        record_.satellites[i] = run_[0xFFFF - (top[i] & 0xFFFF)].satellite;
    // The counts are the receiver's word; a damaged one must not overflow the sum.
    int64_t sum = 0;
    for (int t = 0; t < kTalkers; ++t) {
        if ((talkers_ & (1u << t)) != 0)
            sum += inView_[static_cast<size_t>(t)];
    }
    record_.satellitesInView = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void SkyMerger::publishSingle() {
    for (size_t i = 0; i < count_; ++i) {
        const Entry& e = run_[i];
        if (e.slot < 4 * kTableMessages)
            record_.satellites[e.slot] = e.satellite;
    }
    record_.satellitesInView = inView_[talker_];
}

void SkyMerger::clearRun() {
    count_ = 0;
    talkers_ = 0;
    talkerCount_ = 0;
    open_ = false;
}

} // namespace sentrel
