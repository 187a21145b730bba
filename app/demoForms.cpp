/*
 * Keeps the list of demo form names and turns a name into a newly loaded form; a new demo form
 * needs both its name in the list and its own branch in createDemoForm.
 */
#include "app/demoForms.h"

#include "app/frmGallery.h"
#include "app/frmMain.h"
#include "app/frmSplitter.h"
#include "host/object.h"

const std::vector<std::string_view>& demoFormNames() {
    static const std::vector<std::string_view> names = {"frmMain", "frmSplitter", "frmGallery"};
    return names;
}

std::shared_ptr<host::Form> createDemoForm(std::string_view name) {
    if (host::namesEqual(name, "frmMain")) return frmMain::create();
    if (host::namesEqual(name, "frmSplitter")) return frmSplitter::create();
    if (host::namesEqual(name, "frmGallery")) return frmGallery::create();
    return nullptr;
}
