/*
 * Plans a journey piece by piece, walking a fixed cycle of steps and drawing the figures of each
 * at random. The kinds of step repeat in the same order; lengths, speeds, angles and sky masks
 * vary. The order of draws is part of the result: adding or moving one changes the pieces planned
 * after it.
 */
#include "tools/sim/ManoeuvrePlanner.h"

#include <array>

namespace korv::sim {

namespace {

enum class Step { Straight, Turn, Climb, Stop, Descent };

// Holds one climb and one descent, drawn from equal ranges, so that altitude does not drift one
// way over many cycles.
constexpr std::array kCycle = {Step::Straight, Step::Turn,     Step::Climb,    Step::Straight,
                               Step::Stop,     Step::Turn,     Step::Straight, Step::Descent,
                               Step::Turn,     Step::Straight, Step::Stop,     Step::Turn};

} // namespace

ManoeuvrePlanner::ManoeuvrePlanner(RandomSource random) : random_(random) {}

Manoeuvre ManoeuvrePlanner::next() {
    const Step step = kCycle[step_ % kCycle.size()];
    ++step_;
    switch (step) {
    case Step::Straight:
        // The grade is an argument, so it is drawn before the duration, speed and mask inside
        // cruise().
        return cruise(40.0, 160.0, random_.uniform(-0.01, 0.01));
    case Step::Climb:
        return cruise(90.0, 200.0, random_.uniform(0.04, 0.08));
    case Step::Descent:
        return cruise(90.0, 200.0, -random_.uniform(0.04, 0.08));
    case Step::Turn: {
        Manoeuvre m;
        m.kind = Manoeuvre::Turn;
        const double angle = random_.uniform(30.0, 120.0);
        m.turnDegrees = random_.uniform() < 0.5 ? -angle : angle;
        m.turnRate = random_.uniform(4.0, 10.0);
        m.speed = random_.uniform(5.0, 9.0);
        m.skyMaskDegrees = skyMask();
        return m;
    }
    case Step::Stop: {
        Manoeuvre m;
        m.kind = Manoeuvre::Stop;
        m.dwellSeconds = random_.uniform(15.0, 90.0);
        m.skyMaskDegrees = skyMask();
        return m;
    }
    }
    return {};
}

Manoeuvre ManoeuvrePlanner::cruise(double minSeconds, double maxSeconds, double grade) {
    Manoeuvre m;
    m.kind = Manoeuvre::Cruise;
    m.durationSeconds = random_.uniform(minSeconds, maxSeconds);
    m.speed = random_.uniform(8.0, 25.0);
    m.grade = grade;
    m.skyMaskDegrees = skyMask();
    return m;
}

double ManoeuvrePlanner::skyMask() {
    // Mostly open country, sometimes a town or a wood that hides the low satellites.
    const double u = random_.uniform();
    // An open sky costs one draw and the other two cases cost two.
    if (u < 0.45)
        return 5.0;
    if (u < 0.75)
        return random_.uniform(10.0, 15.0);
    return random_.uniform(18.0, 28.0);
}

} // namespace korv::sim
