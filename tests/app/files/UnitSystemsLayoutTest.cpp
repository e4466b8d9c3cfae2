// The "Units" switch over whole layouts: the default layout and the car layout of the demo
// take the chosen system's unit in every field that has one, a saved layout keeps it, and a
// field changed on its own afterwards keeps its own unit.

#include "app/files/LayoutFile.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/MeaningId.h"
#include "dashboard/MeaningTable.h"
#include "dashboard/UnitSystems.h"
#include "platform/ScriptedPrompter.h"

#include "app/support/QtTestApp.h"
#include "positioning/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <array>
#include <map>
#include <optional>
#include <span>
#include <memory>
#include <string>

namespace {

using korv::Field;
using korv::GridSize;
using korv::MeaningId;
using System = korv::UnitSystems::System;

// The members are initialised in the order written here, so the pool must stay last: its
// constructor is handed meanings and defaults, which have to exist by then, and on destruction it
// goes before them.
struct Board {
    explicit Board(GridSize g) : grid(g), pool(g.cells(), meanings, defaults) {}
    GridSize grid;
    korv::MeaningTable meanings;
    korv::MeaningDefaults defaults;
    korv::FieldPool pool;
};

// Fills a 3 by 7 board through a temporary FieldGrid. The grid object may go at once, because the
// fields it lays out stay in the board's pool.
std::unique_ptr<Board> defaultLayout() {
    auto b = std::make_unique<Board>(GridSize{3, 7});
    korv::FieldGrid(b->pool, b->grid).defaultLayout();
    return b;
}

// Builds the board from the demo file. A function that returns a value cannot use ASSERT, so a
// missing or unreadable file is noted by EXPECT and the function still runs to its end and returns
// a board.
std::unique_ptr<Board> carLayout() {
    QFile file(QStringLiteral(KORV_SOURCE_DIR "/docs/demo/car.fl"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The span only views the memory of bytes, so bytes must live until the last read below.
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size()));
    // The grid is read ahead of the fields because a Board needs its number of cells when it is
    // built. The 3 by 7 fallback lets the function finish after a failed expectation instead of
    // using an empty optional.
    const std::optional<GridSize> grid = korv::LayoutFile::savedGrid(data);
    EXPECT_TRUE(grid.has_value());
    auto b = std::make_unique<Board>(grid.value_or(GridSize{3, 7}));
    EXPECT_EQ(korv::LayoutFile::read(data, b->pool, b->grid), korv::ArchiveResult::Ok);
    return b;
}

// The English label each kind of field shows in each system, written out here rather than
// taken from the code under test.
std::string expectedLabel(int32_t meaning, System system) {
    // The number of the system picks the column, so the three labels of a row must stand in the
    // enum's order: metric, imperial, nautical.
    const int s = static_cast<int>(system);
    // In the nautical column only speeds and distances change: altitudes stay in metres and the
    // variometer in metres per second.
    static const std::map<int32_t, std::array<const char*, 3>> labels = {
        {MeaningId::Speed, {"k\n h", "mi\n h", "kn"}},
        {MeaningId::AverageSpeed, {"k\n h", "mi\n h", "kn"}},
        {MeaningId::AverageSpeedWithStops, {"k\n h", "mi\n h", "kn"}},
        {MeaningId::MaxSpeed, {"k\n h", "mi\n h", "kn"}},
        {MeaningId::Altitude, {"m", "ft", "m"}},
        {MeaningId::MaxAltitude, {"m", "ft", "m"}},
        {MeaningId::Variometer, {"m\n s", "ft\n s", "m\n s"}},
        {MeaningId::Odometer, {"km", "mi", "nm"}},
        {MeaningId::Waypoint, {"km", "mi", "nm"}},
        {MeaningId::Track, {"km", "mi", "nm"}},
    };
    const auto it = labels.find(meaning);
    // An empty string means that the kind has no unit, and expectSystem skips such fields. A new
    // kind with a unit needs a row above, or its fields go unchecked.
    return it == labels.end() ? std::string() : it->second[static_cast<std::size_t>(s)];
}

// Unit factors from the stored units: knots, metres, metres per second, nautical miles.
double expectedFactor(int32_t meaning, System system) {
    // The label alone settles the factor for speeds, altitudes and the variometer. Distances share
    // their labels but not their stored unit, so they fall through to the meaning at the end.
    const std::string label = expectedLabel(meaning, system);
    if (label == "k\n h")
        return 1.8518518518518519;
    if (label == "mi\n h")
        return 1.1506893004115004;
    if (label == "kn")
        return 1.0;
    if (label == "m" || label == "m\n s")
        return 1.0;
    if (label == "ft" || label == "ft\n s")
        return 3.280839895013123;
    // The odometer is stored in nautical miles, so 10 stored show as about 18.52 km. Its mile
    // factor differs from the one for speed in the sixth decimal, which EXPECT_DOUBLE_EQ notices,
    // so one cannot stand in for the other.
    if (meaning == MeaningId::Odometer)
        return label == "km" ? 1.8518518518518519 : label == "mi" ? 1.1506851851851851 : 1.0;
    // Waypoint and track distances are stored in metres: 1000 m show as 1 km, about 0.621 mi or
    // 0.54 nm.
    return label == "km" ? 0.001 : label == "mi" ? 0.00062137125 : 0.00054;
}

// Every field with a unit shows the system's; the number of such fields.
int expectSystem(const korv::FieldPool& pool, System system) {
    int withUnits = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const Field& f = pool.field(i);
        if (!f.hasMeaning() || expectedLabel(f.meaningId, system).empty())
            continue;
        ++withUnits;
        EXPECT_EQ(f.state.unitLabelEnglish, expectedLabel(f.meaningId, system)) << "field " << i;
        EXPECT_DOUBLE_EQ(f.state.unitFactor, expectedFactor(f.meaningId, system)) << "field " << i;
        // The table holds English labels only, so the Russian one is merely required to be there.
        EXPECT_FALSE(f.state.unitLabelRussian.empty()) << "field " << i;
    }
    return withUnits;
}

TEST(UnitSystemsLayoutTest, EveryFieldOfTheDefaultAndTheCarLayoutTakesTheSystem) {
    korv::test::qtApp();
    struct Layout {
        const char* name;
        // A maker instead of a finished board, so that each system starts from an unchanged layout
        // and not from what the system before it left.
        std::unique_ptr<Board> (*make)();
        int fieldsWithUnits;
    };
    // The last number is a lower bound. With 0 for the car layout, the check for more than zero
    // fields below is what keeps its pass from succeeding with nothing compared.
    const Layout layouts[] = {{"default", defaultLayout, 4}, {"car", carLayout, 0}};
    for (const Layout& layout : layouts) {
        for (System system : {System::Imperial, System::Nautical, System::Metric}) {
            SCOPED_TRACE(std::string(layout.name) + " " + std::to_string(static_cast<int>(system)));
            std::unique_ptr<Board> b = layout.make();
            const int changed = korv::UnitSystems::apply(system, b->pool);
            const int withUnits = expectSystem(b->pool, system);
            EXPECT_GE(withUnits, layout.fieldsWithUnits);
            EXPECT_GT(withUnits, 0);
            // A field that already shows the system's unit is not counted as changed, so the count
            // may fall below the number of fields with units.
            EXPECT_LE(changed, withUnits);
            // Metric is left out because a layout may be metric already, as the default one is,
            // and then nothing changes.
            if (system != System::Metric) {
                EXPECT_GT(changed, 0);
            }
            EXPECT_EQ(korv::UnitSystems::common(b->pool), system);
            EXPECT_EQ(korv::UnitSystems::apply(system, b->pool), 0) << "a second time changes nothing";

            // Saved and read again, the layout keeps the units.
            korvtest::TempFolder folder;
            const QString path = QString::fromStdString(folder.file("units.fl"));
            korv::ScriptedPrompter prompter;
            ASSERT_TRUE(korv::LayoutFile::save(path, b->pool, b->grid, prompter));
            // A second board of the same grid: the units found in it must have come from the file
            // and not from the pool that was saved.
            Board again(b->grid);
            ASSERT_EQ(korv::LayoutFile::load(path, again.pool, again.grid, prompter), korv::ArchiveResult::Ok);
            EXPECT_EQ(expectSystem(again.pool, system), withUnits);
            EXPECT_EQ(korv::UnitSystems::common(again.pool), system);
        }
    }
}

TEST(UnitSystemsLayoutTest, AFieldSetOnItsOwnKeepsItsUnitAndTheLayoutIsMixed) {
    korv::test::qtApp();
    std::unique_ptr<Board> b = defaultLayout();
    EXPECT_EQ(korv::UnitSystems::common(b->pool), System::Metric) << "a first start is metric";
    korv::UnitSystems::apply(System::Nautical, b->pool);
    // The pointer leads into the pool, so the writes below change the board itself. Factor and
    // label are set together, as the two make up one unit.
    Field* speed = b->pool.fieldsOf(MeaningId::Speed).front();
    speed->state.unitFactor = 1.1506893004115004;
    speed->state.unitLabelEnglish = "mi\n h";
    // At least three other fields are still nautical, so no single system describes the layout and
    // the result is empty.
    EXPECT_EQ(korv::UnitSystems::common(b->pool), std::nullopt);

    // The defaults of fields bound later follow the system too.
    korv::MeaningDefaults defaults;
    // This overload works on a set of defaults of its own; the board above plays no part in it.
    korv::UnitSystems::apply(System::Imperial, defaults);
    EXPECT_EQ(defaults.speed.labelEnglish, "mi\n h");
    EXPECT_EQ(defaults.altitude.labelEnglish, "ft");
    EXPECT_EQ(defaults.odometer.labelEnglish, "mi");
    EXPECT_EQ(defaults.guidanceDistance.labelEnglish, "mi");
}

} // namespace
