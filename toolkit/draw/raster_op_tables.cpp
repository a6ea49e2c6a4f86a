// The pixel routines of a DC by raster operation and bytes per pixel.
//
// Least form until the raster operations are built: no routine is chosen,
// and drawing that needs one (FillBox with operation 0 does not) draws
// nothing.
#include "dc.h"

void ChooseDCRoutines(DeviceContext* dc) {
    dc->setPixel = nullptr;
    dc->drawHLine = nullptr;
    dc->putHLine = nullptr;
    dc->moveTo = nullptr;
    dc->stepX = nullptr;
}
