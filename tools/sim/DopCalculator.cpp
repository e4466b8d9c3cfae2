/*
 * Sums the products of the satellites' lines of sight into a 4 by 4 matrix, inverts it and reads
 * the dilutions off the diagonal. The output is written only on success, so a caller's earlier
 * values survive a false return.
 */
#include "tools/sim/DopCalculator.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace korv::sim {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr int kN = 4;

// Gauss-Jordan inversion with partial pivoting; false when the matrix is singular.
bool invert(double m[kN][kN], double inverse[kN][kN]) {
    for (int i = 0; i < kN; ++i)
        for (int j = 0; j < kN; ++j)
            inverse[i][j] = i == j ? 1.0 : 0.0;
    for (int column = 0; column < kN; ++column) {
        int pivot = column;
        for (int row = column + 1; row < kN; ++row)
            if (std::fabs(m[row][column]) > std::fabs(m[pivot][column]))
                pivot = row;
        // Rounding seldom leaves an exact zero, hence the threshold. Satellites all at one
        // elevation end here, as their up and clock columns are proportional.
        if (std::fabs(m[pivot][column]) < 1e-9)
            return false;
        std::swap(m[pivot], m[column]);
        std::swap(inverse[pivot], inverse[column]);
        const double scale = 1.0 / m[column][column];
        for (int j = 0; j < kN; ++j) {
            m[column][j] *= scale;
            inverse[column][j] *= scale;
        }
        for (int row = 0; row < kN; ++row) {
            if (row == column)
                continue;
            // Copied first, because the loop overwrites this element when j reaches column.
            const double factor = m[row][column];
            for (int j = 0; j < kN; ++j) {
                m[row][j] -= factor * m[column][j];
                inverse[row][j] -= factor * inverse[column][j];
            }
        }
    }
    return true;
}

} // namespace

bool DopCalculator::compute(const std::vector<SatelliteDirection>& used, Dop& out) {
    // Four unknowns, three of position and one of clock, need four satellites.
    if (used.size() < 4)
        return false;
    double normal[kN][kN] = {};
    for (const SatelliteDirection& s : used) {
        const double el = s.elevation * kDegToRad;
        const double az = s.azimuth * kDegToRad;
        const double row[kN] = {std::cos(el) * std::sin(az), std::cos(el) * std::cos(az),
                                std::sin(el), 1.0};
        for (int i = 0; i < kN; ++i)
            for (int j = 0; j < kN; ++j)
                normal[i][j] += row[i] * row[j];
    }
    double q[kN][kN];
    if (!invert(normal, q))
        return false;
    const double horizontal = q[0][0] + q[1][1];
    // Written as negations so that NaN is refused too.
    if (!(horizontal > 0.0) || !(q[2][2] > 0.0))
        return false;
    // With q diagonal 0.5, 0.5, 1.25 this gives hdop 1.0 and pdop 1.5.
    out.hdop = std::sqrt(horizontal);
    out.vdop = std::sqrt(q[2][2]);
    out.pdop = std::sqrt(horizontal + q[2][2]);
    return true;
}

} // namespace korv::sim
