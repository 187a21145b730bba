/*
 * Fills a form from JSON text in two stages: the text is first checked and turned into a
 * ParsedFile and a per-load LoadState, then a Builder applies the form's settings and creates the
 * controls in stored order. A first reading gets both from Parser; when the same path and bytes
 * come again for a form without controls, a small cache supplies the ParsedFile and recheck makes
 * a new LoadState. Both are indexed by control number, so their entries must stay level. The form
 * is not changed before checking has passed, and a failed build has its controls removed and the
 * settings put back. Code after a FormFileMessages call relies on that call not returning.
 */
#include "host/form_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "host/children.h"
#include "host/detail/builtin_kinds.h"
#include "host/detail/form_file_shared.h"
#include "host/detail/form_values.h"
#include "host/globals.h"
#include "host/limits.h"
#include "host/picture.h"
#include "host/user_control.h"

namespace host {

namespace {

using detail::BuiltinKind;
using detail::FormFileMessages;
using detail::FormValueError;
using detail::kFormat;
using detail::kVersion;
using detail::label;
using detail::loadedClientSizes;
using detail::runtimeErrorText;

// The first character must be a letter, so "a_1" passes while "_a", "1a" and an empty name do not.
// The casts are needed because std::isalpha and std::isalnum are undefined for negative values,
// which a plain char can hold for a byte above 127.
bool isIdentifier(const std::string& s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// ---- What the file says, before anything is created -------------------------------------------

struct StoredForm {
    // A setting missing from the file stays empty here, and the form then keeps the value it has;
    // a null font means the same.
    std::optional<std::string> caption;
    // In twips. Either may be stored alone; applyForm takes the other from the surface's present
    // size.
    std::optional<double> clientWidth, clientHeight;
    std::optional<bool> keyPreview;
    std::optional<int16_t> scaleMode;
    FontRef font;
};

// A stored picture, read from its file again for each load (the file may change while the
// form file does not); its property's value in the parsed file is Nothing.
struct StoredPicture {
    size_t property;   // in StoredControl::properties
    std::string file;  // absolute
};

struct StoredControl {
    // Serves messages about a control whose name is not known yet. The first control has 1 here
    // but 0 in ParsedFile::positions and LoadState::containers, which index the controls vector.
    int position = 0;   // from 1, in the file
    std::string className, name;
    // -1 marks a single control; 0 to 32767 marks an element of a control array.
    int16_t index = -1;
    // Kept as a name, not as a resolved position, because whether it means the form depends on the
    // name of the form being loaded. Without it the control sits on the form itself.
    std::optional<std::string> containerName;
    std::optional<std::array<double, 4>> rect;
    std::optional<int16_t> tabIndex, align;
    std::optional<bool> visible;
    std::optional<std::string> toolTipText;
    // In file order, which is also the order in which a built-in control is assigned them and a
    // user control's property bag is filled.
    std::vector<std::pair<std::string, Variant>> properties;
    std::vector<StoredPicture> pictures;
    // Has a meaning only when pictures is not empty. One control's pictures lie side by side: with
    // firstPicture 3 and two pictures, they are entries 3 and 4.
    size_t firstPicture = 0;   // its first picture's place in LoadState::pictures
    // Stays in the cached file after the load, so the kind it points to has to outlive that load.
    const BuiltinKind* builtin = nullptr;   // nullptr for a user control

    std::string who() const { return name.empty() ? "#" + std::to_string(position) : "'" + label(name, index) + "'"; }
};

// What a form file says, checked: everything that follows from its bytes alone. Fonts in it
// are patterns that each load copies, so a control changing its font changes nothing here.
struct ParsedFile {
    StoredForm form;
    std::optional<std::string> formName;   // the "Name" setting
    std::vector<StoredControl> controls;
    std::unordered_map<std::string, int> positions;   // lower-case "name" or "name(index)" -> position
    size_t pictureCount = 0;
};

// What one load takes beside the parsed file, found for that load: the classes registered
// now, the containers as the form's name resolves them, the pictures as their files are.
struct LoadState {
    std::vector<const ControlClass*> classes;   // per control; nullptr for a built-in
    std::vector<int> containers;                // per control: an earlier control's position, -1 for the form
    // The pictures of all controls in one run, in control order and then property order;
    // firstPicture counts on exactly this order.
    std::vector<Variant> pictures;
};

// Needed for a reused file as well as a new one, since the same path and bytes can be loaded into
// a form of another name.
void checkFormName(const FormFileMessages& msg, const std::string& stored, const Form& form) {
    if (!namesEqual(stored, form.Name()))
        msg.form("Name", "the file holds form '" + limits::shortPrefix(stored) + "', not '" + form.Name() + "'");
}

// Asked only for names that are not a built-in kind. The answer depends on what is registered at
// the moment, so it goes into LoadState and not into the cached file.
const ControlClass* userClassOf(const FormFileMessages& msg, const StoredControl& c) {
    const ControlClass* cls = findControlClass(c.className);
    if (!cls) msg.control(c.who(), "class", "unknown class '" + limits::shortPrefix(c.className) + "'");
    return cls;
}

// Returns -1 for the form, otherwise an index into file.controls. The form's name is tried first
// and so wins over a control of the same name. An element of a control array has to be named with
// its index, as the keys of positions are.
int findContainer(const FormFileMessages& msg, const ParsedFile& file, const StoredControl& c, const std::string& name,
                  const std::string& formName) {
    if (namesEqual(name, formName)) return -1;
    auto it = file.positions.find(lowerCaseName(name));
    if (it == file.positions.end())
        msg.control(c.who(), "container", "no form or control '" + limits::shortPrefix(name) + "' before this control");
    const StoredControl& other = file.controls[size_t(it->second)];
    // Among built-in kinds only PictureBox may hold controls. A user control passes here in any
    // case: whether it takes controls can be asked only once it exists, which
    // Builder::containerFor does.
    if (other.builtin && other.builtin->className != "PictureBox")
        msg.control(c.who(), "container", "'" + name + "' is a " + other.className + ", which holds no controls");
    return it->second;
}

// A parsed file loaded again: the checks that depend on more than its bytes, made again in
// the order a first reading makes them (a form of other controls is read from the start).
LoadState recheck(const ParsedFile& file, const Form& form, const FormFileMessages& msg) {
    if (file.formName) checkFormName(msg, *file.formName, form);
    LoadState s;
    s.classes.reserve(file.controls.size());
    s.containers.reserve(file.controls.size());
    s.pictures.reserve(file.pictureCount);
    // Neighbouring controls of one class share a lookup: for classes A, A, B, A the registry is
    // asked three times. The pointer refers into file.controls, which does not change during the
    // loop.
    const std::string* lastClassName = nullptr;
    const ControlClass* lastClass = nullptr;
    for (const StoredControl& c : file.controls) {
        const ControlClass* cls = nullptr;
        if (!c.builtin) {
            if (!lastClassName || *lastClassName != c.className) {
                lastClass = userClassOf(msg, c);
                lastClassName = &c.className;
            }
            cls = lastClass;
        }
        s.classes.push_back(cls);
        s.containers.push_back(c.containerName ? findContainer(msg, file, c, *c.containerName, form.Name()) : -1);
        // The pictures must be added in the order Parser added them, because firstPicture was
        // fixed at the first reading and is used unchanged with this new list.
        for (const StoredPicture& p : c.pictures) {
            try {
                s.pictures.push_back(detail::readPictureValue(p.file));
            } catch (const FormValueError& e) {
                msg.control(c.who(), c.properties[p.property].first, e.what());
            }
        }
    }
    return s;
}

// Checks the JSON and only reads from the form, for its name and its present controls. The results
// are public so that loadFormFileText can move them out after parse. Names, controls and pictures
// add up in the members, so one Parser serves one parse.
class Parser {
public:
    Parser(Form& form, const std::string& path) : form_(form), msg_(path), folder_(QFileInfo(QString::fromStdString(path)).absolutePath()) {}

    void parse(const QJsonObject& root) {
        // Controls already on the form count when names are checked for uniqueness, but position
        // -1 keeps them out of file.positions, so the file cannot name one of them as a container.
        for (const auto& existing : form_.ownedControls()) note(existing->Name(), existing->Index(), -1);
        static const std::set<QString> keys = {"format", "version", "form", "controls"};
        // A misspelt key is an error and is not skipped. QJsonObject goes through its keys in
        // sorted order, so of several unknown keys the one reported is the first by sorting, not
        // the first in the file.
        for (auto it = root.begin(); it != root.end(); ++it)
            if (!keys.count(it.key())) msg_.fileKey(it.key().toStdString(), "not a key of a form file");
        const QJsonValue format = root.value(QLatin1String("format"));
        if (format.toString() != QLatin1String(kFormat))
            msg_.fileKey("format", std::string("expected \"") + kFormat + "\", found " +
                                       (format.isString() ? "\"" + limits::shortPrefix(format.toString().toStdString()) + "\"" : detail::describeJson(format)));
        const QJsonValue version = root.value(QLatin1String("version"));
        if (!version.isDouble() || version.toDouble() != kVersion)
            msg_.fileKey("version", "expected " + std::to_string(kVersion) + ", found " +
                                        (version.isDouble() ? QByteArray::number(version.toDouble()).toStdString() : detail::describeJson(version)));
        const QJsonValue form = root.value(QLatin1String("form"));
        if (!form.isObject()) msg_.fileKey("form", "expected an object, found " + detail::describeJson(form));
        parseForm(form.toObject());
        const QJsonValue controls = root.value(QLatin1String("controls"));
        // A file without this key is accepted: toArray gives an empty array for an undefined
        // value, and the form gets no controls.
        if (!controls.isUndefined() && !controls.isArray())
            msg_.fileKey("controls", "expected an array, found " + detail::describeJson(controls));
        int position = 0;
        const QJsonArray list = controls.toArray();   // const: iterating it copies nothing
        for (const QJsonValue& c : list) parseControl(c, ++position);
    }

    ParsedFile file;
    LoadState state;

private:
    // Works from the keys that are present, so each setting is optional and an empty object
    // passes. An unknown key ends in the last branch, which lists the names that are accepted; a
    // new setting needs adding there too.
    void parseForm(const QJsonObject& o) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string key = it.key().toStdString();
            const QJsonValue v = it.value();
            if (key == "Name") {
                if (!v.isString()) msg_.form(key, "expected a string, found " + detail::describeJson(v));
                file.formName = v.toString().toStdString();
                checkFormName(msg_, *file.formName, form_);
            } else if (key == "Caption") {
                if (!v.isString()) msg_.form(key, "expected a string, found " + detail::describeJson(v));
                file.form.caption = v.toString().toStdString();
                if (file.form.caption->size() > limits::kMaxTextLength) msg_.form(key, detail::tooLong(*file.form.caption));
            } else if (key == "ClientWidth" || key == "ClientHeight") {
                // The upper limit is kept in pixels while the file stores twips, so the largest
                // size accepted depends on the screen: at 15 twips per pixel it is 15 times
                // kMaxPixels.
                const double tpp = key == "ClientWidth" ? Screen::TwipsPerPixelX() : Screen::TwipsPerPixelY();
                if (!v.isDouble() || !(v.toDouble() >= 0) || !limits::fitsPixels(v.toDouble(), tpp))
                    msg_.form(key, "expected a size in twips from 0 to " + std::to_string(int(limits::kMaxPixels * tpp)) +
                                       ", found " + (v.isDouble() ? QByteArray::number(v.toDouble()).toStdString() : detail::describeJson(v)));
                (key == "ClientWidth" ? file.form.clientWidth : file.form.clientHeight) = v.toDouble();
            } else if (key == "KeyPreview") {
                if (!v.isBool()) msg_.form(key, "expected a bool, found " + detail::describeJson(v));
                file.form.keyPreview = v.toBool();
            } else if (key == "ScaleMode") {
                // JSON has one number type, so whole numbers are told apart by floor: 3 and 3.0
                // pass, 3.5 fails because floor gives 3, and 8 fails on range.
                if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()) || v.toDouble() < 0 || v.toDouble() > 7)
                    msg_.form(key, "expected a scale mode from 0 to 7, found " + detail::describeJson(v));
                file.form.scaleMode = int16_t(v.toDouble());
            } else if (key == "Font") {
                Variant f;
                try {
                    f = detail::readTypedValue(v, folder_);
                } catch (const FormValueError& e) {
                    msg_.form(key, e.what());
                }
                // readTypedValue can succeed with a value that is no font, so the type is tested
                // separately; whatever is not a Font object ends as null and is refused by the
                // next line.
                file.form.font = f.isObject() ? f.as<Font>() : nullptr;
                if (!file.form.font) msg_.form(key, "expected a font value, found " + detail::describeType(f));
            } else {
                msg_.form(key, "not a setting of a form (Name, Caption, ClientWidth, ClientHeight, KeyPreview, ScaleMode, Font)");
            }
        }
    }

    // The range is tested before the cast, so lo and hi must themselves fit an int16_t. Callers
    // pass 0 to 32767 or 0 to 4.
    int16_t smallInt(const StoredControl& c, const char* key, const QJsonValue& v, int lo, int hi) {
        if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()) || v.toDouble() < lo || v.toDouble() > hi)
            msg_.control(c.who(), key, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                                     ", found " + detail::describeJson(v));
        return int16_t(v.toDouble());
    }

    // A control's keys, taken in one pass over its object; undefined where absent.
    struct ControlKeys {
        // Undefined and not the Null a default QJsonValue would have. A key stored as null
        // therefore counts as present and is refused by its type check, instead of passing for an
        // absent one.
        static constexpr auto kAbsent = QJsonValue::Undefined;
        QJsonValue cls{kAbsent}, name{kAbsent}, index{kAbsent}, container{kAbsent}, rect{kAbsent}, tabIndex{kAbsent},
            visible{kAbsent}, align{kAbsent}, toolTipText{kAbsent}, properties{kAbsent};
        std::optional<QString> unknown;   // the first key that is none of these
    };

    // One pass over the keys: Qt's lookup by name searches the object again for each.
    static ControlKeys controlKeys(const QJsonObject& o) {
        // Pairs each key with the member that receives its value. A new control key needs both a
        // member in ControlKeys and a row here, or it is reported as unknown.
        static const std::pair<QLatin1String, QJsonValue ControlKeys::*> known[] = {
            {QLatin1String("class"), &ControlKeys::cls},
            {QLatin1String("name"), &ControlKeys::name},
            {QLatin1String("index"), &ControlKeys::index},
            {QLatin1String("container"), &ControlKeys::container},
            {QLatin1String("rect"), &ControlKeys::rect},
            {QLatin1String("tabIndex"), &ControlKeys::tabIndex},
            {QLatin1String("visible"), &ControlKeys::visible},
            {QLatin1String("align"), &ControlKeys::align},
            {QLatin1String("toolTipText"), &ControlKeys::toolTipText},
            {QLatin1String("properties"), &ControlKeys::properties},
        };
        // An unknown key is only remembered here. parseControl reports it after the name has been
        // checked, so that the message can name the control.
        ControlKeys k;
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString key = it.key();
            auto at = std::find_if(std::begin(known), std::end(known), [&](const auto& e) { return key == e.first; });
            if (at != std::end(known)) k.*(at->second) = it.value();
            else if (!k.unknown) k.unknown = key;
        }
        return k;
    }

    void parseControl(const QJsonValue& value, int position) {
        StoredControl c;
        c.position = position;
        if (!value.isObject()) msg_.control(c.who(), "", "expected an object, found " + detail::describeJson(value));
        const ControlKeys k = controlKeys(value.toObject());

        // Name and index first, so that every later message names the control.
        const QJsonValue& name = k.name;
        std::string spelt = name.toString().toStdString();
        if (!name.isString() || !isIdentifier(spelt))
            msg_.control(c.who(), "name", "expected a name of letters, digits and '_', found " +
                                        (name.isString() ? "'" + limits::shortPrefix(spelt) + "'" : detail::describeJson(name)));
        c.name = std::move(spelt);
        // Has to come before checkUnique, which tells an array element from a single control by
        // the index. A stored 0 already makes an array element; only a missing key leaves -1.
        if (!k.index.isUndefined()) c.index = smallInt(c, "index", k.index, 0, 32767);
        checkUnique(c);

        if (k.unknown) msg_.control(c.who(), k.unknown->toStdString(), "not a key of a control");

        const QJsonValue& cls = k.cls;
        if (!cls.isString()) msg_.control(c.who(), "class", "expected a class name, found " + detail::describeJson(cls));
        c.className = cls.toString().toStdString();
        c.builtin = detail::findBuiltinKind(c.className);
        // Replaces the file's spelling by the kind's own, which later messages then show.
        if (c.builtin) c.className = c.builtin->className;
        // Each control adds one entry, null for a built-in kind, so that classes stays level with
        // file.controls; Builder::create reads both with the same number.
        state.classes.push_back(c.builtin ? nullptr : userClassOf(msg_, c));

        int container = -1;
        if (!k.container.isUndefined()) {
            const QJsonValue& v = k.container;
            if (!v.isString()) msg_.control(c.who(), "container", "expected a name, found " + detail::describeJson(v));
            c.containerName = v.toString().toStdString();
            container = findContainer(msg_, file, c, *c.containerName, form_.Name());
        }
        state.containers.push_back(container);
        if (!k.rect.isUndefined()) {
            const QJsonValue& v = k.rect;
            // Left and top may be negative, width and height may not: [-75, 0, 1500, 300] passes
            // and [0, 0, -1, 300] fails. The size test stands before the reads of a[2] and a[3],
            // and toArray gives an empty array for other types.
            const QJsonArray a = v.toArray();
            // Each value must be a single, as the extender keeps it; whether it fits on a window
            // is up to the container's scale, and Move refuses what does not.
            const bool ok = v.isArray() && a.size() == 4 &&
                            std::all_of(a.begin(), a.end(), [](const QJsonValue& x) {
                                // Builder converts these numbers to float, and converting a double
                                // beyond float's range, such as 1e39, is undefined.
                                return x.isDouble() && std::fabs(x.toDouble()) <= double(std::numeric_limits<float>::max());
                            }) &&
                            a[2].toDouble() >= 0 && a[3].toDouble() >= 0;
            if (!ok) msg_.control(c.who(), "rect", "expected [left, top, width, height] with a width and height of 0 or more");
            c.rect = std::array<double, 4>{a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()};
        }
        if (!k.tabIndex.isUndefined()) c.tabIndex = smallInt(c, "tabIndex", k.tabIndex, 0, 32767);
        if (!k.align.isUndefined()) c.align = smallInt(c, "align", k.align, 0, 4);
        if (!k.visible.isUndefined()) {
            const QJsonValue& v = k.visible;
            if (!v.isBool()) msg_.control(c.who(), "visible", "expected a bool, found " + detail::describeJson(v));
            c.visible = v.toBool();
        }
        if (!k.toolTipText.isUndefined()) {
            const QJsonValue& v = k.toolTipText;
            if (!v.isString()) msg_.control(c.who(), "toolTipText", "expected a string, found " + detail::describeJson(v));
            c.toolTipText = v.toString().toStdString();
            if (c.toolTipText->size() > limits::kMaxTextLength) msg_.control(c.who(), "toolTipText", detail::tooLong(*c.toolTipText));
        }
        if (!k.properties.isUndefined()) parseProperties(c, k.properties);
        // Done after the container was looked up, so in this pass a control can name neither
        // itself nor a later one as its container. The number passed is the index that the
        // push_back below gives the control.
        note(c.name, c.index, int(file.controls.size()));
        file.controls.push_back(std::move(c));
    }

    // Pairs in an array keep the order of the file, which an object would lose because QJsonObject
    // sorts its keys. Values of a built-in control are checked here against its defaults; those of
    // a user control wait until it reads them during creation.
    void parseProperties(StoredControl& c, const QJsonValue& value) {
        if (!value.isArray()) msg_.control(c.who(), "properties", "expected an array of [name, value] pairs, found " + detail::describeJson(value));
        int n = 0;
        const QJsonArray entries = value.toArray();   // const: iterating it copies nothing
        c.properties.reserve(size_t(entries.size()));
        for (const QJsonValue& entry : entries) {
            ++n;
            const QJsonArray pair = entry.toArray();
            // The pair is read only when it has two elements; otherwise the name stays empty and
            // the test below reports the entry by its number, counted from 1.
            const QString name = pair.size() == 2 ? pair[0].toString() : QString();
            if (!entry.isArray() || pair.size() != 2 || !pair[0].isString() || name.isEmpty())
                msg_.control(c.who(), "properties", "entry " + std::to_string(n) + " is not a [name, value] pair");
            const std::string key = name.toStdString();
            Variant v;
            try {
                v = detail::readTypedValue(pair[1], folder_);
            } catch (const FormValueError& e) {
                msg_.control(c.who(), key, e.what());
            }
            if (c.builtin) {
                const int at = detail::storedIndex(*c.builtin, key);
                if (at < 0) msg_.control(c.who(), key, "not a stored property of " + c.className);
                try {
                    // The kind's default value tells which type the property takes, so a wrong
                    // type is found before a control is created.
                    detail::checkAssignable(v, detail::builtinDefaults(*c.builtin).values[size_t(at)]);
                } catch (const FormValueError& e) {
                    msg_.control(c.who(), key, e.what());
                }
            }
            // A picture is read again by each load; the parsed file keeps where it came from.
            if (const auto picture = v.isObject() ? v.as<Picture>() : nullptr) {
                // Taken before the push, so it is the place the first picture is about to get: if
                // earlier controls brought three pictures, it is 3.
                if (c.pictures.empty()) c.firstPicture = state.pictures.size();
                // The present size of properties is the index that emplace_back below gives this
                // entry, so this line must stay ahead of it.
                c.pictures.push_back({c.properties.size(), picture->sourcePath()});
                // The picture just read serves the present load, which need not open its file a
                // second time; later loads read it in recheck.
                state.pictures.push_back(std::move(v));
                ++file.pictureCount;
                // The old value was moved away, so v needs a new one before it is stored. The
                // entry itself must remain, or the indices of the properties after it would shift.
                v = Variant::nothing();
            }
            c.properties.emplace_back(key, std::move(v));
        }
    }

    // Names are looked up by their lower-case spelling, so that a form of many controls
    // costs the same per control.
    struct NameUse {
        bool array = false;
        std::unordered_set<int16_t> indices;
    };

    // After a single "cmd", both another "cmd" and "cmd(0)" are refused; after "cmd(0)", "cmd(1)"
    // passes but a second "cmd(0)" does not. It must run before note records the same control, or
    // the control would collide with itself.
    void checkUnique(const StoredControl& c) {
        auto it = names_.find(lowerCaseName(c.name));
        if (it == names_.end()) return;
        if (it->second.array != (c.index >= 0))
            msg_.control(c.who(), "index", "'" + c.name + "' is used both for a control array and a single control");
        if (c.index < 0 || it->second.indices.count(c.index)) msg_.control(c.who(), "name", "a second control of this name");
    }

    // A single control is recorded with index -1. A negative position means that the control is
    // not from the file: its name is taken, but it gets no entry in positions.
    void note(const std::string& name, int16_t index, int position) {
        NameUse& use = names_[lowerCaseName(name)];
        use.array = index >= 0;
        use.indices.insert(index);
        if (position >= 0) file.positions[lowerCaseName(label(name, index))] = position;
    }

    Form& form_;
    const FormFileMessages msg_;
    QString folder_;
    std::unordered_map<std::string, NameUse> names_;
};

// ---- Creating what the file says ----------------------------------------------------------------

// The form's own settings as they were, put back when a load fails.
struct FormSettings {
    std::string caption;
    bool keyPreview;
    int16_t scaleMode;
    FontRef font;
    int pixelWidth, pixelHeight;

    explicit FormSettings(Form& f)
        : caption(f.Caption()), keyPreview(f.KeyPreview()), scaleMode(f.ScaleMode()), font(f.Font()),
          pixelWidth(f.surface().pixelWidth()), pixelHeight(f.surface().pixelHeight()) {}

    void restore(Form& f) const {
        f.setCaption(caption);
        f.setKeyPreview(keyPreview);
        f.setFont(font);
        if (f.ScaleMode() != scaleMode && scaleMode != scalemode::User) f.surface().setScaleMode(scaleMode);
        // The size is set again only if the load changed it. It was saved in pixels and
        // setClientSize wants twips: at 15 twips per pixel, 320 pixels go back as 4800.
        if (f.surface().pixelWidth() != pixelWidth || f.surface().pixelHeight() != pixelHeight)
            f.setClientSize(float(pixelWidth * Screen::TwipsPerPixelX()), float(pixelHeight * Screen::TwipsPerPixelY()));
    }
};

// Keeps references to the parsed file and the load state, so both must outlive it, and both must
// come from the same load because one control number indexes them. It changes the form directly
// and undoes nothing; loadFormFileText cleans up when build throws.
class Builder {
public:
    Builder(Form& form, const std::string& path, const ParsedFile& file, const LoadState& state)
        : form_(form), msg_(path), file_(file), state_(state) {}

    void build() {
        applyForm();
        created_.reserve(file_.controls.size());
        // created_[i] belongs to file_.controls[i]. containerFor looks holders up by that number
        // and relies on a holder standing earlier in the list than the controls in it.
        for (size_t i = 0; i < file_.controls.size(); ++i) created_.push_back(&create(i));
    }

private:
    // A stored value as this load hands it on: a font of its own, the picture read for it.
    Variant value(const StoredControl& c, size_t property) const {
        // With pictures for properties 1 and 4 and firstPicture 3, property 4 is found at k = 1
        // and yields entry 4. The picture must be looked for first, as the stored value in its
        // place is only Nothing.
        for (size_t k = 0; k < c.pictures.size(); ++k)
            if (c.pictures[k].property == property) return state_.pictures[c.firstPicture + k];
        const Variant& v = c.properties[property].second;
        if (v.isObject())
            if (const auto font = v.as<Font>()) return Variant(font->clone());
        return v;
    }

    void applyForm() {
        const StoredForm& s = file_.form;
        // Names the setting being applied, so that the catch below can say which value was
        // refused; it must be changed before each step.
        std::string key = "Caption";
        try {
            if (s.caption) form_.setCaption(*s.caption);
            key = "Font";
            if (s.font) form_.setFont(s.font->clone());
            key = "ClientWidth";
            if (s.clientWidth || s.clientHeight) {
                // A dimension that is not stored keeps its present size: with only ClientWidth
                // 4800 stored and a surface 200 pixels high at 15 twips per pixel, h becomes 3000.
                const float w = float(s.clientWidth.value_or(form_.surface().pixelWidth() * Screen::TwipsPerPixelX()));
                const float h = float(s.clientHeight.value_or(form_.surface().pixelHeight() * Screen::TwipsPerPixelY()));
                form_.setClientSize(w, h);
            }
            key = "ScaleMode";
            if (s.scaleMode) form_.surface().setScaleMode(*s.scaleMode);
            key = "KeyPreview";
            if (s.keyPreview) form_.setKeyPreview(*s.keyPreview);
        } catch (const HostError& e) {
            msg_.form(key, "the value was refused: " + runtimeErrorText(e));
        }
    }

    Container* containerFor(const StoredControl& c, int position) {
        // A null container stands for the form itself.
        if (position < 0) return nullptr;
        Control* holder = created_[size_t(position)];
        // The controls go into the user control inside the site, not into the site, so this case
        // is tested before the plain cast. Only now can the control be asked whether it takes
        // others.
        if (auto* site = dynamic_cast<UserControlSite*>(holder)) {
            if (!site->control().ControlContainer())
                msg_.control(c.who(), "container", "'" + holder->Name() + "' is a " + site->typeName() + ", which holds no controls");
            return &site->control();
        }
        // Of the built-in kinds only a PictureBox gets here, as findContainer has refused the
        // rest.
        return dynamic_cast<Container*>(holder);
    }

    Control& create(size_t at) {
        const StoredControl& c = file_.controls[at];
        Container* container = containerFor(c, state_.containers[at]);
        Control* made = c.builtin ? &createBuiltin(c, container) : &createUserControlFrom(c, *state_.classes[at], container);
        // Both ways of creating a control end here, so these settings are applied after its
        // properties and its rect. Absent ones leave what creation gave.
        try {
            if (c.tabIndex) made->setTabIndex(*c.tabIndex);
            if (c.toolTipText) made->setToolTipText(*c.toolTipText);
            if (c.align) made->setAlign(*c.align);
            if (c.visible) made->setVisible(*c.visible);
        } catch (const HostError& e) {
            msg_.control(c.who(), "", runtimeErrorText(e) + " while applying its placement");
        }
        if (auto* windowed = dynamic_cast<WindowedControl*>(made)) windowed->makeWindowOnceSetUp();
        return *made;
    }

    Control& createBuiltin(const StoredControl& c, Container* container) {
        const std::shared_ptr<Control> made = c.builtin->create();
        // Adopting comes before any value is set. The form then owns the control, which keeps the
        // returned reference valid after made is gone, and removeCreated can find the control if a
        // value is refused.
        form_.adopt(made, c.name, c.index, container);
        std::string key = "rect";
        try {
            if (c.rect) made->Move(float((*c.rect)[0]), float((*c.rect)[1]), float((*c.rect)[2]), float((*c.rect)[3]));
            for (size_t i = 0; i < c.properties.size(); ++i) {
                key = c.properties[i].first;
                made->let(key, value(c, i));
            }
        } catch (const HostError& e) {
            msg_.control(c.who(), key, "the value was refused: " + runtimeErrorText(e));
        }
        return *made;
    }

    // The properties of a user control become its property bag; ReadProperties asks for each
    // with the default that tells the type it expects, and a stored value of another type is
    // refused there, naming the key.
    Control& createUserControlFrom(const StoredControl& c, const ControlClass& cls, Container* container) {
        struct Reads {
            bool active = true;
            std::vector<bool> read;   // per stored property: a read asked for its name
            std::string last;
        };
        // Shared with the callback below, so that a copy of the callback still has its record
        // after this function has returned.
        auto reads = std::make_shared<Reads>();
        reads->read.assign(c.properties.size(), false);
        PropertyBag bag;
        for (size_t i = 0; i < c.properties.size(); ++i) bag.append(c.properties[i].first, value(c, i));
        const FormFileMessages& msg = msg_;
        bag.onRead = [reads, &c, &msg](std::string_view name, const Variant& stored, const Variant& def) {
            // c and msg are captured by reference and belong to this load. Once creation is over
            // the flag is cleared, and a later call returns before it touches them.
            if (!reads->active) return;
            // Does not stop at the first match, so a name stored twice counts as read in both
            // places.
            for (size_t i = 0; i < c.properties.size(); ++i)
                if (namesEqual(c.properties[i].first, name)) reads->read[i] = true;
            // Set before the type check and kept when creation fails, so that the error can point
            // to the property asked for last.
            reads->last = std::string(name);
            try {
                detail::checkAssignable(stored, def);
            } catch (const FormValueError& e) {
                throw FormFileError(msg.controlText(c.who(), std::string(name), e.what()));
            }
        };

        float l = 0, t = 0, w, h;
        if (c.rect) {
            l = float((*c.rect)[0]), t = float((*c.rect)[1]), w = float((*c.rect)[2]), h = float((*c.rect)[3]);
        } else {
            // The class's design size, in the container's units.
            Container& holder = container ? *container : form_.ownSurfaceContainer();
            // The design size is divided by the container's twips per unit: 3000 twips make 200 in
            // a container of 15 twips per unit.
            w = float(cls.designWidth / holder.twipsPerUnitX());
            h = float(cls.designHeight / holder.twipsPerUnitY());
        }
        UserControlSite* site = nullptr;
        try {
            site = &createUserControl(form_, cls.name, c.name, c.index, container, l, t, w, h, &bag);
        } catch (const HostError& e) {
            reads->active = false;
            // The key read last is the likeliest culprit; without one the control is named alone.
            msg_.control(c.who(), reads->last, runtimeErrorText(e) + " while the control was created");
        }
        reads->active = false;
        // A stored property that the control did not ask for is an error, so a misspelt name does
        // not vanish unnoticed. The control already exists at this point; removeCreated takes it
        // away again.
        for (size_t i = 0; i < c.properties.size(); ++i)
            if (!reads->read[i]) msg_.control(c.who(), c.properties[i].first, cls.name + " does not read this property");
        return *site;
    }

    Form& form_;
    const FormFileMessages msg_;
    const ParsedFile& file_;
    const LoadState& state_;
    std::vector<Control*> created_;
};

// Destroys every control the load created, the innermost first.
void removeCreated(Form& form, const std::set<const Control*>& before) {
    // Collected first because removeOwned changes the list that would be walked. The shared
    // pointers also keep each control alive through both destroy and removeOwned.
    std::vector<std::shared_ptr<Control>> added;
    for (const auto& c : form.ownedControls())
        if (!before.count(c.get())) added.push_back(c);
    // Backwards, so that controls created inside a container go before the container does.
    for (auto it = added.rbegin(); it != added.rend(); ++it) {
        try {
            (*it)->destroy();
        } catch (...) {
            // A control that fails while being torn down is still removed from the form.
        }
        form.removeOwned(**it);
    }
}

QByteArray readBytes(const std::string& path, const FormFileMessages& msg) {
    QFile file(QString::fromStdString(path));
    if (!file.exists()) msg.file("file not found");
    if (!file.open(QIODevice::ReadOnly)) msg.file("cannot be read (" + file.errorString().toStdString() + ")");
    return file.readAll();
}

QJsonDocument parseDocument(const QByteArray& bytes, const FormFileMessages& msg) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // Turns a byte offset into a line and column, both from 1. With a line break at index 1
        // and an error at offset 4, the line is 2 and the column 4 - 2 + 1 = 3. On the first line
        // lastIndexOf gives -1, which makes the column offset + 1. Columns count bytes, so a
        // letter outside ASCII counts more than once.
        const QByteArray before = bytes.left(error.offset);
        const int line = int(before.count('\n')) + 1;
        const int column = int(error.offset - (before.lastIndexOf('\n') + 1)) + 1;
        msg.file("not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                 error.errorString().toStdString());
    }
    if (!doc.isObject()) msg.file("expected a JSON object at the top");
    return doc;
}

// The form files this process has read, each kept with its bytes: a file read again with the
// same bytes is not parsed and checked again (a file rewritten within the same second as it
// was read is told apart by its bytes, not by its time). Only a few are kept, the most recently
// read first; the designer's snapshots come and go through here.
class ParsedFiles {
public:
    // The whole text is compared, and the path must match too, because messages and relative file
    // names depend on it.
    std::shared_ptr<const ParsedFile> find(const std::string& path, const std::string& bytes) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->path != path || it->bytes != bytes) continue;
            // Moves the hit to the front and keeps the rest in order: A, B, C with C found becomes
            // C, A, B.
            std::rotate(entries_.begin(), it, it + 1);
            return entries_.front().parsed;
        }
        return nullptr;
    }

    // Drops the path's older text first, so one path takes one place however often it changes. If
    // four others remain, the last one, unused for the longest time, makes room. A load still
    // using a dropped file holds its own shared pointer.
    void keep(const std::string& path, const std::string& bytes, std::shared_ptr<const ParsedFile> parsed) {
        std::erase_if(entries_, [&](const Entry& e) { return e.path == path; });
        if (entries_.size() >= kKept) entries_.pop_back();
        entries_.insert(entries_.begin(), Entry{path, bytes, std::move(parsed)});
    }

private:
    static constexpr size_t kKept = 4;
    struct Entry {
        std::string path, bytes;
        std::shared_ptr<const ParsedFile> parsed;
    };
    std::vector<Entry> entries_;
};

// Never destroyed: a program that loads a form while statics go away still finds it.
ParsedFiles& parsedFiles() {
    static ParsedFiles* files = new ParsedFiles;
    return *files;
}

}  // namespace

// Reads only the name and leaves the other settings and the controls unchecked. It is stricter
// than a load, which accepts a file without a name: here a missing "form" or "Name" gives an
// undefined value and is refused.
std::string storedFormName(const std::string& path) {
    const FormFileMessages msg(path);
    const QJsonValue name = parseDocument(readBytes(path, msg), msg).object().value(QLatin1String("form")).toObject().value(QLatin1String("Name"));
    if (!name.isString() || !isIdentifier(name.toString().toStdString()))
        msg.form("Name", "expected the form's name, found " + detail::describeJson(name));
    return name.toString().toStdString();
}

void loadFormFile(Form& form, const std::string& path) {
    const FormFileMessages msg(path);
    const QByteArray bytes = readBytes(path, msg);
    // The file is read from disk at each call; only the parsing can be saved. Passing the size
    // keeps zero bytes in the text, which would otherwise end it early.
    loadFormFileText(form, std::string(bytes.constData(), size_t(bytes.size())), path);
}

void loadFormFileText(Form& form, const std::string& text, const std::string& path) {
    const FormFileMessages msg(path);
    // A form that already holds controls is checked from the start: its names are in play.
    std::shared_ptr<const ParsedFile> file = form.ownedControls().empty() ? parsedFiles().find(path, text) : nullptr;
    LoadState state;
    if (file) {
        // A file kept from before has passed the checks on its bytes, so only class, container,
        // form name and pictures are looked at again.
        state = recheck(*file, form, msg);
    } else {
        const QJsonDocument doc = parseDocument(QByteArray(text.data(), qsizetype(text.size())), msg);
        Parser parser(form, path);
        parser.parse(doc.object());
        state = std::move(parser.state);
        file = std::make_shared<const ParsedFile>(std::move(parser.file));
        // Reached only when the whole text has passed, so a faulty file is parsed anew each time.
        // The result of a form that held controls is kept as well: their names take part in the
        // checks but are not stored in it.
        parsedFiles().keep(path, text, file);
    }

    // Taken before building, together with the settings below: whatever is not in this set
    // afterwards was created by this load and is removed on failure.
    std::set<const Control*> before;
    for (const auto& c : form.ownedControls()) before.insert(c.get());
    const FormSettings settings(form);
    try {
        Builder(form, path, *file, state).build();
    } catch (...) {
        removeCreated(form, before);
        try {
            settings.restore(form);
        } catch (...) {
            // The controls are gone; a setting that will not go back is not worth hiding the
            // load's own error for.
        }
        // The inner handler has ended by now, so this passes on the error of the build and not one
        // from restoring the settings.
        throw;
    }
    const StoredForm& s = file->form;
    // Keeps the size as stored, since the surface counts whole pixels: 4810 twips at 15 per pixel
    // could not be got back from it. If the file does not give both dimensions, an entry from an
    // earlier load is erased, as it would not describe this one.
    if (s.clientWidth && s.clientHeight) loadedClientSizes()[&form] = {float(*s.clientWidth), float(*s.clientHeight)};
    else loadedClientSizes().erase(&form);
}

}  // namespace host
