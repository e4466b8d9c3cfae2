#include "positioning/SkyMerger.h"

#include <algorithm>

namespace sentrel {

namespace {

constexpr size_t kMaxEntries = static_cast<size_t>(kTalkers) * 4 * SkyMerger::kMaxMessage;
constexpr int kTableMessages = GPSInfo::kMaxSatellites / 4;

} // namespace

SkyMerger::SkyMerger(GPSInfo& record) : record_(record) { run_.reserve(kMaxEntries); }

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

void SkyMerger::add(int k, const SatelliteInfo& satellite) {
    if (message_ < 1 || message_ > kMaxMessage || run_.size() >= kMaxEntries)
        return;
    run_.push_back({satellite, talker_, static_cast<uint8_t>(4 * (message_ - 1) + k),
                    static_cast<uint16_t>(run_.size())});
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

void SkyMerger::publishMerged() {
    const size_t shown = std::min(run_.size(), static_cast<size_t>(GPSInfo::kMaxSatellites));
    const auto middle = run_.begin() + static_cast<std::ptrdiff_t>(shown);
    std::partial_sort(run_.begin(), middle, run_.end(), [](const Entry& a, const Entry& b) {
        if (a.satellite.snr != b.satellite.snr)
            return a.satellite.snr > b.satellite.snr;
        if (a.talker != b.talker)
            return a.talker < b.talker;
        return a.order < b.order;
    });
    for (size_t i = 0; i < shown; ++i)
        record_.satellites[i] = run_[i].satellite;
    int32_t sum = 0;
    for (int t = 0; t < kTalkers; ++t) {
        if ((talkers_ & (1u << t)) != 0)
            sum += inView_[static_cast<size_t>(t)];
    }
    record_.satellitesInView = sum;
}

void SkyMerger::publishSingle() {
    for (const Entry& e : run_) {
        if (e.slot < 4 * kTableMessages)
            record_.satellites[e.slot] = e.satellite;
    }
    record_.satellitesInView = inView_[talker_];
}

void SkyMerger::clearRun() {
    run_.clear();
    talkers_ = 0;
    talkerCount_ = 0;
    open_ = false;
}

} // namespace sentrel
