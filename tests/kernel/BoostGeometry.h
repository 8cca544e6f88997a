#pragma once

// Boost.Geometry, the reference of the differential tests. At -O3 GCC 12 takes a scale factor inside
// its validity check for uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/geometry.hpp>
#pragma GCC diagnostic pop
