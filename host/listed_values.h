#pragma once
// The named values of the enumerated properties that several controls share (a surface's
// pointer, border, look and drawing modes), for their class rows (RowBuilder::listed).

#include "host/property_row.h"

namespace host::listed {

const ListedValues& mousePointer();   // 0..15 and 99, as a surface accepts them
const ListedValues& borderStyle();    // 0 None, 1 Fixed Single
const ListedValues& appearance();     // 0 Flat, 1 3D
const ListedValues& drawMode();       // 1..16, the two-operand raster operations
const ListedValues& drawStyle();      // 0..6
const ListedValues& fillStyle();      // 0..7
const ListedValues& scaleMode();      // 0 User .. 7 Centimeter

}  // namespace host::listed
