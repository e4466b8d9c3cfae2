/*
 * Holds one pointer to the current view; registrations nest, each restoring its predecessor when
 * it ends.
 */
#include "map/LiveMapView.h"

namespace korv {

namespace {
LiveMapView::Target* live = nullptr;
}

LiveMapView::Target* LiveMapView::current() { return live; }

LiveMapView::Registration::Registration(Target& target) : previous_(live) { live = &target; }

LiveMapView::Registration::~Registration() { live = previous_; }

} // namespace korv
