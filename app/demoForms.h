#pragma once
// The demo's forms by name, as the program's command line names them.

#include <memory>
#include <string_view>
#include <vector>

#include "host/form.h"

// "frmMain", "frmSplitter", "frmGallery", in that order.
const std::vector<std::string_view>& demoFormNames();
// A new instance of the demo form of this name (compared without regard to case), its
// controls created from its form file; nullptr when no demo form has the name. Throws
// host::FormFileError when the form file is missing or malformed.
std::shared_ptr<host::Form> createDemoForm(std::string_view name);
