/*
 * Checks that a default-constructed GeoPoint is not valid yet.
 */
#include "geo/GeoPoint.h"

#include <gtest/gtest.h>

TEST(GeoPointSmoke, NewPointIsInvalid) {
    korv::GeoPoint p;
    EXPECT_FALSE(p.isValid());
}
