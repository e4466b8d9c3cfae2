/*
 * Turns the seconds since the last position sentence into a notice, which is kept in the formatter
 * and so serves as the live or silent state too. afterPoll() and recordReplaced() change the
 * seconds and then have the notice worked out again. show() redraws the live fields only when that
 * notice differs from the one in place.
 */
#include "app/core/LiveDataWatch.h"

#include "dashboard/MeaningId.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <algorithm>
#include <cmath>

namespace korv {

namespace {

constexpr int32_t kPositionSentences = SentenceFlags::GLL | SentenceFlags::GGA | SentenceFlags::RMC;

std::string textOf(const SourceProblem& problem, Language language) {
    QString text = StringCatalogue::text(problem.textId, language);
    for (const QString& argument : problem.arguments)
        text = text.arg(argument);
    return text.toStdString();
}

} // namespace

double LiveDataWatch::silenceLimit() const {
    // With an interval of 1 the floor wins and the limit is 5 seconds; with 4 it is 12.
    const double interval = static_cast<double>(record_.fixInterval);
    return std::max(kMinSilenceSeconds, kSilentFixIntervals * interval);
}

void LiveDataWatch::afterPoll(int32_t result, int32_t flags, double seconds) {
    if (result == PollSource::kParsed && (flags & kPositionSentences) != 0)
        silentSeconds_ = 0.0;
    else
        silentSeconds_ += seconds;
    show(noticeNow());
}

void LiveDataWatch::recordReplaced() {
    // Reaching the limit is enough, since only a smaller value counts as live; a longer silence is
    // kept.
    silentSeconds_ = std::max(silentSeconds_, silenceLimit());
    show(noticeNow());
}

std::optional<NoDataNotice> LiveDataWatch::noticeNow() const {
    const bool attached = source_.attached();
    if (attached && silentSeconds_ < silenceLimit())
        return std::nullopt;
    SourceProblem problem = attached ? SourceProblem{} : source_.problem();
    if (problem.textId == 0)
        problem = {str::StatusNoData, {}};
    return NoDataNotice{textOf(problem, Language::English), textOf(problem, Language::Russian)};
}

void LiveDataWatch::show(std::optional<NoDataNotice> notice) {
    if (notice == formatter_.noData())
        return;
    formatter_.setNoData(std::move(notice));
    // The values as they are now: dashes, or what the record holds again.
    for (int32_t meaning = 0; meaning < MeaningId::kCount; ++meaning)
        if (ValueFormatter::isLiveValue(meaning))
            dashboard_.updateMeaning(meaning);
}

} // namespace korv
