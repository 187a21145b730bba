#include "host/color.h"

#include "host/errors.h"
#include "host/os.h"

namespace host {

OLE_COLOR resolveColor(OLE_COLOR c) {
    if (isSystemColor(c)) {
        const OLE_COLOR index = c & ~kSystemColorFlag;
        if (index >= OLE_COLOR(syscolor::Count)) raiseError(err::InvalidPropertyValue);
        return os().GetSysColor(int32_t(index)) & 0x00FFFFFFu;
    }
    // The high byte of a plain colour is 0; 2 marks a palette-relative colour, which on a
    // true-colour display is its RGB part. Anything else is not a colour.
    const OLE_COLOR high = c >> 24;
    if (high != 0 && high != 2) raiseError(err::InvalidPropertyValue);
    return c & 0x00FFFFFFu;
}

}  // namespace host
