// Property pages: building a page from its design data, the page registry, placing a page.
#include "host/property_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <set>

#include "host/detail/builtin_kinds.h"
#include "host/detail/form_file_shared.h"
#include "host/detail/form_values.h"
#include "host/detail/native.h"
#include "host/form_file.h"

namespace host {

namespace {

using detail::FormFileMessages;

// A page's design holds the form-file format's page settings and built-in children, all
// placed on the page itself. Pictures are not part of a page's design.
class PageDesign {
public:
    PageDesign(PropertyPage& page, std::string_view source) : page_(page), msg_(std::string(source)) {}

    // Reads the page's own settings before its children, because control() compares each child's
    // container with name_. Missing text or numbers read as empty or 0, and of these settings only
    // an empty name is reported.
    void load(std::string_view text, std::string& caption, float& width, float& height) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size())), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            msg_.file("not a JSON object (" + error.errorString().toStdString() + ")");
        const QJsonObject root = doc.object();
        if (root.value("format").toString() != QLatin1String(detail::kFormat)) msg_.fileKey("format", "not a form file");
        const QJsonObject form = root.value("form").toObject();
        name_ = form.value("Name").toString().toStdString();
        if (name_.empty()) msg_.form("Name", "the page has no name");
        caption = form.value("Caption").toString().toStdString();
        width = float(form.value("ClientWidth").toDouble());
        height = float(form.value("ClientHeight").toDouble());
        // Counted from 1, so that messages can call a child without a name "#3".
        int position = 0;
        for (const QJsonValue& c : root.value("controls").toArray()) control(c.toObject(), ++position);
    }

private:
    // Builds one child in a fixed order: create it, have the page adopt it, place it, set its
    // properties, and make its window last.
    void control(const QJsonObject& o, int position) {
        const std::string name = o.value("name").toString().toStdString();
        // -1 stands for a child without an index, the same value placePropertyPage passes.
        const int16_t index = o.contains("index") ? int16_t(o.value("index").toInt()) : int16_t(-1);
        const std::string who = name.empty() ? "#" + std::to_string(position) : "'" + detail::label(name, index) + "'";
        const std::string className = o.value("class").toString().toStdString();
        const detail::BuiltinKind* kind = detail::findBuiltinKind(className);
        if (!kind) msg_.control(who, "class", "'" + className + "' is not a built-in child a page can hold");
        const std::string container = o.value("container").toString().toStdString();
        // The container may be left out or be the page's own name in any case; a child inside
        // another child is refused.
        if (!container.empty() && !namesEqual(container, name_)) msg_.control(who, "container", "a page's children sit on the page");

        const std::shared_ptr<Control> made = kind->create();
        page_.adopt(made, name, index, nullptr);
        // Tracks the entry being applied, so that the handlers below can name it: a refused tab
        // index is reported under "tabIndex", a refused property under its own name.
        std::string key = "rect";
        try {
            const QJsonArray r = o.value("rect").toArray();
            // Without exactly four numbers the child stays where its kind created it.
            if (r.size() == 4)
                made->Move(float(r[0].toDouble()), float(r[1].toDouble()), float(r[2].toDouble()), float(r[3].toDouble()));
            key = "tabIndex";
            if (o.contains("tabIndex")) made->setTabIndex(int16_t(o.value("tabIndex").toInt()));
            key = "visible";
            if (o.contains("visible")) made->setVisible(o.value("visible").toBool());
            for (const QJsonValue& entry : o.value("properties").toArray()) {
                const QJsonArray pair = entry.toArray();
                key = pair.at(0).toString().toStdString();
                // Only properties the kind stores are accepted, so a misspelt name is reported
                // here and does not reach let.
                if (detail::storedIndex(*kind, key) < 0) msg_.control(who, key, "not a stored property of " + className);
                // Properties are set in the order of the file, after position, tab index and
                // visibility.
                made->let(key, detail::readTypedValue(pair.at(1), QString()));
            }
        } catch (const HostError& e) {
            msg_.control(who, key, "the value was refused: " + detail::runtimeErrorText(e));
        } catch (const detail::FormValueError& e) {
            msg_.control(who, key, e.what());
        }
        // Done after the settings, so the window is made for a child that already has its
        // rectangle and properties. Children that are not windowed skip this.
        if (auto* windowed = dynamic_cast<WindowedControl*>(made.get())) windowed->makeWindowOnceSetUp();
    }

    PropertyPage& page_;
    const FormFileMessages msg_;
    std::string name_;
};

// A static inside a function is built on first use, so pages can be registered from static
// initialisers in other files whatever order those run in. Keys are lower-cased by the callers, on
// storing and on lookup alike.
std::map<std::string, PropertyPageFactory>& pageFactories() {
    static std::map<std::string, PropertyPageFactory> f;
    return f;
}

std::map<std::string, std::vector<std::string>>& pageLists() {
    static std::map<std::string, std::vector<std::string>> l;
    return l;
}

}  // namespace

// The standard pages (standard_pages.cpp).
std::shared_ptr<PropertyPage> createStandardPage(std::string_view name);

// The selection starts as an empty list instead of a null pointer, because SelectedControls()
// dereferences it without a test.
PropertyPage::PropertyPage(std::string_view design, std::string_view source)
    : selected_(std::make_shared<ControlList>(std::vector<Control*>{})) {
    loadDesign(design, source);
}

PropertyPage::~PropertyPage() = default;

const ClassInfo& PropertyPage::classInfo() const {
    // Built once, on the first call, and then shared by every page; it adds Changed to the members
    // of UserControl.
    static const ClassInfo info = [] {
        ClassBuilder<PropertyPage> b("PropertyPage", &UserControl::baseClassInfo());
        b.property("Changed", &PropertyPage::Changed, &PropertyPage::setChanged);
        return b.take();
    }();
    return info;
}

void PropertyPage::loadDesign(std::string_view design, std::string_view source) {
    PageDesign(*this, source).load(design, caption_, designWidth_, designHeight_);
}

// The new value is stored before the callback runs, so a listener that asks Changed() sees it. The
// callback also runs when the value stays the same.
void PropertyPage::setChanged(bool c) {
    changed_ = c;
    if (onChangedChanged) onChangedChanged(c);
}

Object& PropertyPage::SelectedControls(int32_t i) const {
    Control& c = selected_->Item(i);
    // A user control sits in the selection as its site, which is unwrapped here to reach the
    // control itself.
    if (auto* site = dynamic_cast<UserControlSite*>(&c)) return site->control();
    return c;
}

ControlPage::ControlPage(std::string_view design, std::string_view source, std::initializer_list<Edit> edits)
    : PropertyPage(design, source) {
    // The base constructor has already loaded the design, so the named editors exist by now. The
    // handlers capture this and cannot tell a user's edit from a value set by code.
    for (const Edit& e : edits) handle(e.control, e.event, [this](Event&) { setChanged(true); });
}

void PropertyPage::setSelectedControls(std::vector<Control*> controls) {
    // A new list replaces the old one, so a reference taken from SelectedControls() before this
    // call must not be used after it. The list holds plain pointers to the controls.
    selected_ = std::make_shared<ControlList>(std::move(controls));
}

void registerPropertyPage(std::string name, PropertyPageFactory make) {
    // Registering a name again, in any case, replaces the earlier factory.
    pageFactories()[lowerCaseName(name)] = std::move(make);
}

std::shared_ptr<PropertyPage> createPropertyPage(std::string_view name) {
    // Standard pages are tried first, so a page registered under one of their names is not
    // reached.
    if (auto standard = createStandardPage(name)) return standard;
    auto it = pageFactories().find(lowerCaseName(name));
    return it == pageFactories().end() ? nullptr : it->second();
}

void setPropertyPages(std::string_view className, std::vector<std::string> pages) {
    // Replaces the class's whole list instead of adding to it.
    pageLists()[lowerCaseName(className)] = std::move(pages);
}

std::vector<std::string> propertyPagesOf(std::string_view className) {
    auto it = pageLists().find(lowerCaseName(className));
    // A class without a list gives an empty one, not an error.
    return it == pageLists().end() ? std::vector<std::string>{} : it->second;
}

UserControlSite& placePropertyPage(Module& owner, const std::shared_ptr<PropertyPage>& page, std::string name,
                                   Container* container, float left, float top, float width, float height) {
    auto site = std::make_shared<UserControlSite>(page);
    // Taken before adopt and still used after it, so the returned reference is good only as long
    // as the owner keeps the site.
    UserControlSite& ref = *site;
    owner.adopt(site, std::move(name), -1, container);
    ref.Move(left, top, width, height);
    page->native()->initialized = true;
    // The surface takes its size from the site, so this must follow Move; negative sizes are
    // raised to 0.
    page->surface().setPixelSize(std::max(0, ref.pixelWidth()), std::max(0, ref.pixelHeight()));
    // Called last, once the page is marked initialized and its surface has its size.
    ref.visibilityChanged();
    return ref;
}

}  // namespace host
