// zk_controlsdoc OUT.md CLASS...: writes the reference of the named control classes, taken
// from their class tables (properties with type, default, stored key and description;
// methods with their arguments; events), as Markdown. docs/controls.md is this program's output; the
// controls_doc target regenerates it and the controls_doc_current test fails when it is stale.
//
// Every instance is made as a form file makes it (InitProperties on a fresh form), so the
// defaults shown are the ones a new control starts with.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "host/application.h"
#include "host/font.h"
#include "host/form.h"
#include "host/object.h"
#include "host/user_control.h"
#include "host/variant.h"

namespace {

// Table cells hold one line; a pipe would end the cell.
std::string cell(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += "\\|";
        else if (c == '\n' || c == '\r') out += ' ';
        else out += c;
    }
    return out.empty() ? "" : out;
}

std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%X&", v);
    return buf;
}

// A default as a person would type it in the property list.
std::string shownValue(const host::Variant& v) {
    switch (v.type()) {
    case host::VType::Empty: return "(empty)";
    case host::VType::Null: return "Null";
    case host::VType::Boolean: return v.toBool() ? "True" : "False";
    case host::VType::Long: {
        // Colours, and system colours in particular, read best in hexadecimal.
        const uint32_t bits = static_cast<uint32_t>(v.toLong());
        return bits >= 0x10000u ? hex(bits) : v.toString();
    }
    case host::VType::String: return "\"" + v.toString() + "\"";
    case host::VType::Object: {
        auto object = v.toObject();
        if (!object) return "Nothing";
        if (auto font = std::dynamic_pointer_cast<host::Font>(object))
            return "font " + font->Name() + " " + host::numberToText(font->Size(), true);
        return "(" + object->className() + ")";
    }
    default: return v.toString();
    }
}

std::string typeOf(const host::PropertyRow& row, host::Object& object) {
    // The value read is of the property's type; the stored default may be of another (a
    // colour stored against the 16-bit 0).
    host::Variant v;
    if (row.get) v = row.get(object);
    else if (row.defaultValue) v = row.defaultValue(object);
    if (v.isObject()) {
        auto o = v.toObject();
        return o ? o->className() : "Object";
    }
    return v.typeName();
}

// A method's arguments as a reference lists them: "ByRef" where the method hands a result
// back, an optional one in brackets with what it stands for when left out.
std::string argumentsOf(const host::Member& method) {
    std::string list;
    for (const host::Argument& a : method.arguments) {
        std::string one = (a.receivesResult ? "ByRef " : "") + a.name + " As " + a.type;
        if (a.optional) one = "[" + one + (a.byDefault.empty() ? "" : " = " + a.byDefault) + "]";
        list += (list.empty() ? "" : ", ") + one;
    }
    return list.empty() ? "none" : list;
}

void writeClass(std::ostream& out, const std::string& className, host::UserControl& control) {
    const host::ClassInfo& info = control.classInfo();
    out << "## " << className << "\n\n";

    out << "### Properties\n\n";
    if (!info.rows().empty()) {
        out << "| Property | Type | Default | Stored as | Description |\n|---|---|---|---|---|\n";
        for (const host::PropertyRow& row : info.rows()) {
            if (!row.published()) continue;
            std::string def;
            if (row.defaultValue) {
                host::Variant d = row.defaultValue(control);
                // A Boolean property stored against the 16-bit 0 starts False, not 0.
                if (row.get && row.get(control).type() == host::VType::Boolean && d.isNumeric()) d = host::Variant(d.toBool());
                def = shownValue(d);
            }
            std::string access = row.get && !row.let ? " (read-only)" : (!row.get && row.let ? " (write-only)" : "");
            out << "| " << row.name << access << " | " << typeOf(row, control) << " | " << cell(def) << " | "
                << (row.stored() ? row.key : "not stored") << " | " << cell(row.description) << " |\n";
        }
    } else {
        out << "| Property | Description |\n|---|---|\n";
        for (const host::Member& m : info.members())
            if (m.isProperty()) out << "| " << m.name << " | " << cell(m.description) << " |\n";
    }
    out << "\n### Methods\n\n";
    bool any = false;
    for (const host::Member& m : info.members()) {
        if (m.isProperty() || !m.call) continue;
        if (!any) out << "| Method | Arguments | Description |\n|---|---|---|\n";
        any = true;
        out << "| " << m.name << " | " << cell(argumentsOf(m)) << " | " << cell(m.description) << " |\n";
    }
    if (!any) out << "None.\n";
    out << "\n### Events\n\n";
    const auto& events = control.declaredEvents();
    if (events.empty()) out << "None.\n";
    for (size_t i = 0; i < events.size(); ++i) out << (i ? ", " : "") << events[i];
    if (!events.empty()) out << "\n";
    out << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: zk_controlsdoc OUT.md CLASS...\n";
        return 2;
    }
    host::Application app(argc, argv, true);
    host::setLocaleDecimalSeparator('.');
    registerDemoControls();

    std::ostringstream out;
    out << "# Control reference\n\n"
        << "Every control's properties (with their type, the default a new instance starts with, the\n"
        << "key the form file stores them under and their description), methods with their arguments\n"
        << "and events. An argument in brackets may be left out (with the value it then stands for,\n"
        << "where there is one); ByRef marks an argument through which the method hands a result back.\n\n"
        << "This file is generated from the controls' class tables by tools/controlsdoc; do not edit it\n"
        << "by hand. Regenerate it with `cmake --build <build folder> --target controls_doc`.\n\n";
    auto form = std::make_shared<host::Form>("frmReference");
    for (int i = 2; i < argc; ++i) {
        const std::string className = argv[i];
        if (!host::findControlClass(className)) {
            std::cerr << "zk_controlsdoc: no control class " << className << " is registered\n";
            return 1;
        }
        host::UserControlSite& site =
            host::createUserControl(*form, className, className + "1", -1, form.get(), 0, 0, 1200, 600, nullptr);
        writeClass(out, className, *site.as<host::UserControl>());
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    if (!file) {
        std::cerr << "zk_controlsdoc: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
