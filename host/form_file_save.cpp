/*
 * Turns a live form into the text of a form file and puts that text on disk. Writer first orders
 * the controls and records a label for each container, then builds one JSON object per control,
 * looking its container up among those labels. Values equal to a default are mostly left out, so
 * the text depends on the same default tables that a fresh control starts from. Text is built
 * completely before the target file is opened, so a control that cannot be stored leaves the old
 * file untouched.
 */
#include "host/form_file.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <map>

#include "host/detail/builtin_kinds.h"
#include "host/detail/form_file_shared.h"
#include "host/detail/form_values.h"
#include "host/globals.h"
#include "host/user_control.h"

namespace host {

namespace {

using detail::BuiltinKind;
using detail::FormFileMessages;
using detail::FormValueError;
using detail::label;

// Two font objects count as equal when their contents match, even if they are distinct objects.
// Any other pair, including a font against an empty reference, goes to equalsDefault.
bool differs(const Variant& value, const Variant& def) {
    if (value.isObject() && def.isObject()) {
        const auto a = value.as<Font>(), b = def.as<Font>();
        if (a && b) return !a->sameValue(*b);
    }
    return !equalsDefault(value, def);
}

bool isScaleDimension(const std::string& name) {
    return name == "ScaleLeft" || name == "ScaleTop" || name == "ScaleWidth" || name == "ScaleHeight";
}

class Writer {
public:
    Writer(Form& form, const std::string& path)
        : form_(form), msg_(path), folder_(QFileInfo(QString::fromStdString(path)).absolutePath()) {}

    QJsonObject document() {
        QJsonObject root;
        root.insert("format", detail::kFormat);
        root.insert("version", detail::kVersion);
        root.insert("form", formSettings());
        QJsonArray list;
        // The ordering runs to its end before the first control() call, which needs the finished
        // names_ map.
        for (Control* c : inContainerOrder()) list.append(control(*c));
        if (!list.isEmpty()) root.insert("controls", list);
        return root;
    }

private:
    QJsonObject formSettings() {
        QJsonObject o;
        o.insert("Name", QString::fromStdString(form_.Name()));
        o.insert("Caption", QString::fromStdString(form_.Caption()));
        const float tx = Screen::TwipsPerPixelX(), ty = Screen::TwipsPerPixelY();
        float w = float(form_.surface().pixelWidth()) * tx, h = float(form_.surface().pixelHeight()) * ty;
        // Pixels are coarser than twips, so a size recomputed from the surface can drift from the
        // one loaded. The loaded figure is kept while it still maps to the current pixel count: at
        // 15 twips per pixel, a loaded 6440 that maps to 429 pixels is written as 6440, not 429 *
        // 15 = 6435. Width and height are decided separately.
        auto loaded = detail::loadedClientSizes().find(&form_);
        if (loaded != detail::loadedClientSizes().end()) {
            if (detail::toPixels(loaded->second.first, tx) == form_.surface().pixelWidth()) w = loaded->second.first;
            if (detail::toPixels(loaded->second.second, ty) == form_.surface().pixelHeight()) h = loaded->second.second;
        }
        o.insert("ClientWidth", detail::singleForJson(w));
        o.insert("ClientHeight", detail::singleForJson(h));
        o.insert("KeyPreview", form_.KeyPreview());
        o.insert("ScaleMode", form_.ScaleMode());
        if (form_.Font()) o.insert("Font", detail::writeTypedValue(Variant(form_.Font()), folder_));
        return o;
    }

    // Creation order, except that a container always comes before the controls it holds,
    // so that the file loads again.
    std::vector<Control*> inContainerOrder() {
        // The form is the root: without this entry no control would ever be ready.
        names_[&form_.ownSurfaceContainer()] = form_.Name();
        std::vector<Control*> pending, ordered;
        for (const auto& c : form_.ownedControls()) pending.push_back(c.get());
        while (!pending.empty()) {
            // Each pass takes the earliest pending control whose container already has a label.
            // With A (inside P), P and B created in that order, P goes first, then A, then B.
            auto ready = std::find_if(pending.begin(), pending.end(), [&](Control* c) { return names_.count(c->container()); });
            // Nothing is ready when the remaining containers lie outside the form or hold each
            // other. The report must not return, because ready is dereferenced next.
            if (ready == pending.end())
                msg_.control(who(*pending.front()), "container", "its container is not a control of the form");
            Control* c = *ready;
            pending.erase(ready);
            ordered.push_back(c);
            // Children of a user control name the inner control as their container, not its site,
            // so that pointer is the key.
            if (auto* site = dynamic_cast<UserControlSite*>(c)) names_[&site->control()] = label(c->Name(), c->Index());
            else if (auto* holder = dynamic_cast<Container*>(c)) names_[holder] = label(c->Name(), c->Index());
        }
        return ordered;
    }

    static std::string who(const Control& c) { return "'" + label(c.Name(), c.Index()) + "'"; }

    QJsonObject control(Control& c) {
        auto fail = [&](const std::string& key, const std::string& why) { msg_.control(who(c), key, why); };

        QJsonObject o;
        auto* site = dynamic_cast<UserControlSite*>(&c);
        const BuiltinKind* kind = site ? nullptr : detail::findBuiltinKind(c.typeName());
        const ControlClass* cls = site ? findControlClass(c.typeName()) : nullptr;
        // Past this check exactly one of kind and cls is set, which the choices between them below
        // rely on.
        if (!kind && !cls) fail("class", "'" + c.typeName() + "' is not a class a form file can create");
        o.insert("class", QString::fromStdString(kind ? kind->className : cls->name));
        o.insert("name", QString::fromStdString(c.Name()));
        if (c.Index() >= 0) o.insert("index", c.Index());
        o.insert("container", QString::fromStdString(names_.at(c.container())));

        const double designW = kind ? detail::builtinDefaults(*kind).widthTwips : cls->designWidth;
        const double designH = kind ? detail::builtinDefaults(*kind).heightTwips : cls->designHeight;
        // Position and size are compared in twips but written in the container's scale. One
        // differing number stores all four, so a control only moved to the right also records its
        // design size.
        if (c.leftTwips() != 0 || c.topTwips() != 0 || c.widthTwips() != designW || c.heightTwips() != designH)
            o.insert("rect", QJsonArray{detail::singleForJson(c.Left()), detail::singleForJson(c.Top()),
                                        detail::singleForJson(c.Width()), detail::singleForJson(c.Height())});
        if (c.TabIndex() != 0) o.insert("tabIndex", c.TabIndex());
        if (!c.Visible()) o.insert("visible", false);
        if (c.Align() != 0) o.insert("align", c.Align());
        if (!c.ToolTipText().empty()) o.insert("toolTipText", QString::fromStdString(c.ToolTipText()));

        std::vector<std::pair<std::string, Variant>> stored;
        try {
            if (site) {
                PropertyBag bag;
                site->control().WriteProperties(bag);
                stored = bag.entries();
            } else {
                const auto& defaults = detail::builtinDefaults(*kind).values;
                const bool userScale = c.hasMember("ScaleMode") && c.get("ScaleMode").toInt() == scalemode::User;
                // The defaults run parallel to kind->stored, so index i must mean the same
                // property in both.
                for (size_t i = 0; i < kind->stored.size(); ++i) {
                    const std::string& name = kind->stored[i];
                    // Scale dimensions are stored only under the user-defined scale mode; a
                    // control without a ScaleMode member never stores them.
                    if (isScaleDimension(name) && !userScale) continue;
                    Variant v = c.get(name);
                    if (differs(v, defaults[i])) stored.emplace_back(name, std::move(v));
                }
            }
        } catch (const HostError& e) {
            fail("", detail::runtimeErrorText(e) + " while reading its properties");
        }
        QJsonArray properties;
        for (const auto& [name, value] : stored) {
            // Caught per value, so the error can name the property that could not be written.
            try {
                properties.append(QJsonArray{QString::fromStdString(name), detail::writeTypedValue(value, folder_)});
            } catch (const FormValueError& e) {
                fail(name, e.what());
            }
        }
        if (!properties.isEmpty()) o.insert("properties", properties);
        return o;
    }

    Form& form_;
    const FormFileMessages msg_;
    QString folder_;
    // Labels by container address, filled by inContainerOrder; the keys are borrowed pointers,
    // valid only while the form's controls live.
    std::map<const Container*, std::string> names_;
};

}  // namespace

std::string formFileText(Form& form, const std::string& path) {
    Writer writer(form, path);
    // QJsonObject keeps its keys sorted, so the order of the insert calls above has no effect on
    // the text.
    const QByteArray bytes = QJsonDocument(writer.document()).toJson(QJsonDocument::Indented);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

void saveFormFile(Form& form, const std::string& path) {
    writeFormFileBytes(formFileText(form, path), path);
}

void writeFormFileBytes(const std::string& text, const std::string& path) {
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    const FormFileMessages msg(path);
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) msg.file("cannot be written (" + file.errorString().toStdString() + ")");
    file.write(bytes);
    // QSaveFile writes to a temporary file and replaces the target only here. It remembers an
    // earlier failed write and makes commit return false, so the result of write needs no check of
    // its own.
    if (!file.commit()) msg.file("cannot be written (" + file.errorString().toStdString() + ")");
}

}  // namespace host
