/*
 * Copies what the dashboard's fields show into a TripSnapshot and writes such a snapshot as text
 * lines or as one line of JSON. take() is where the Field objects are read; both writers work from
 * the copied strings and numbers alone, so a report shows the moment of the snapshot. The text
 * form escapes values through quoted(), while the JSON form leaves escaping to Qt.
 */
#include "tools/trip/TripReport.h"

#include "dashboard/Field.h"
#include "geo/CFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <ostream>

namespace korv::trip {

namespace {

// The caption a field draws: its own (a travel timer's "1/4 mile") before the meaning's name.
std::string caption(const Field& field, Language language) {
    const bool russian = language == Language::Russian;
    const std::string& own = russian ? field.state.captionRussian : field.state.captionEnglish;
    if (!own.empty())
        return own;
    return russian ? field.nameRussian : field.nameEnglish;
}

// The length is passed along, so a text with a zero byte inside is not cut there.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Language picks the caption and the unit label only; the value text is copied as the field holds
// it. Counters are computed here from the field and the given record, so both must belong to the
// same tick.
TripSnapshot TripSnapshot::take(const std::vector<Field*>& fields, const GPSInfo& record,
                                int64_t tick, bool final, Language language) {
    TripSnapshot snapshot;
    snapshot.tick = tick;
    snapshot.final = final;
    for (const Field* f : fields) {
        ShownField shown;
        shown.cell = f->index();
        shown.meaning = f->meaningId;
        shown.name = caption(*f, language);
        shown.text = f->state.valueText;
        shown.unit =
            language == Language::Russian ? f->state.unitLabelRussian : f->state.unitLabelEnglish;
        shown.counters = CounterValues::of(*f, record);
        snapshot.fields.push_back(std::move(shown));
    }
    return snapshot;
}

std::string TripReport::quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
        // being below 0x20. Through the unsigned value they are copied unchanged, while an escape
        // character becomes \x1B.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (byte < 0x20 || byte == 0x7F)
            out += CFormat::format("\\x%02X", byte);
        else
            out += c;
    }
    return out + "\"";
}

void TripReport::writeText(const TripSnapshot& snapshot, std::ostream& out) {
    out << (snapshot.final ? "end of the log" : "replaying") << " after " << snapshot.tick
        << " ticks (" << CFormat::format("%.2f", snapshot.seconds()) << " s)\n";
    for (const TripSnapshot::ShownField& f : snapshot.fields) {
        out << CFormat::format("%2zu %2d %-16s %s", f.cell, f.meaning, f.name.c_str(),
                               quoted(f.text).c_str());
        if (!f.unit.empty())
            out << ' ' << quoted(f.unit);
        out << '\n';
        // A field without counters takes one line; the others get a second, indented line of
        // name=value pairs.
        if (!f.counters.empty()) {
            out << "       ";
            for (const CounterValues::Value& v : f.counters)
                out << ' ' << v.name << '=' << CFormat::format("%.10g", v.value);
            out << '\n';
        }
    }
}

void TripReport::writeJson(const TripSnapshot& snapshot, std::ostream& out) {
    QJsonArray fields;
    for (const TripSnapshot::ShownField& f : snapshot.fields) {
        QJsonObject counters;
        for (const CounterValues::Value& v : f.counters)
            counters.insert(fromUtf8(v.name), v.value);
        // The counters object is written even when it is empty, so each field has the same six
        // keys.
        QJsonObject field{{"cell", static_cast<qint64>(f.cell)},
                          {"meaning", f.meaning},
                          {"name", fromUtf8(f.name)},
                          {"text", fromUtf8(f.text)},
                          {"unit", fromUtf8(f.unit)},
                          {"counters", counters}};
        fields.append(field);
    }
    const QJsonObject report{{"tick", static_cast<qint64>(snapshot.tick)},
                             {"seconds", snapshot.seconds()},
                             {"final", snapshot.final},
                             {"fields", fields}};
    // Compact output has no line breaks of its own, so a reader can take the stream one line per
    // snapshot.
    out << QJsonDocument(report).toJson(QJsonDocument::Compact).toStdString() << '\n';
}

} // namespace korv::trip
