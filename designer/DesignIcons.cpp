/*
 * Finds the controls that would go unseen on the form being designed and supplies the picture
 * shown in their place, decoding it on first need and keeping it for later calls.
 */
#include "designer/DesignIcons.h"

#include <map>
#include <string_view>

#include "host/children.h"
#include "host/object.h"
#include "host/user_control.h"

extern const std::string_view zk_timer_icon, zk_commdlg_icon, zk_ontop_icon, zk_formpos_icon;

bool showsNothingWhileDesigned(host::Control& c) {
    if (dynamic_cast<host::Timer*>(&c)) return true;
    auto* site = dynamic_cast<host::UserControlSite*>(&c);
    return site && site->control().InvisibleAtRuntime();
}

host::PictureRef designIcon(const host::Control& c) {
    static const std::map<std::string, std::string_view> art = {{"timer", zk_timer_icon},
                                                                {"zkcommdlg", zk_commdlg_icon},
                                                                {"zkontop", zk_ontop_icon},
                                                                {"zkformpos", zk_formpos_icon}};
    static std::map<std::string, host::PictureRef> made;
    // The map's keys are in lower case, so the class name is brought to that form first.
    const std::string cls = host::lowerCaseName(c.typeName());
    auto it = art.find(cls);
    if (it == art.end()) return nullptr;
    // The first request adds an empty entry, which the test below fills; references into a map
    // stay valid, so later controls of the class share that picture.
    host::PictureRef& icon = made[cls];
    if (!icon) {
        // Built into the program from the project's own art: a failure here is a build fault.
        host::PictureResult read = host::readPictureBytes(std::string(it->second), cls + ".ico");
        icon = read.picture;
    }
    return icon;
}
