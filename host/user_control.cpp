// User controls: their own window, their extender (the site), the lifecycle the host drives.
#include "host/user_control.h"

#include <QWidget>
#include <algorithm>
#include <map>
#include <stdexcept>

#include "host/detail/accessible_registry.h"
#include "host/detail/native.h"
#include "host/form.h"
#include "host/globals.h"

namespace host {

using detail::SurfaceWidget;

FormListener::~FormListener() = default;

namespace {
// Turns what the surface widget reports into calls of the control's virtual handlers, each made
// inside runHandler. It holds a plain pointer to the control, so the control detaches it from the
// widget before going away.
class UserControlClient : public detail::SurfaceClient {
public:
    explicit UserControlClient(UserControl* uc) : uc_(uc) {}
    Surface& clientSurface() override { return uc_->surface(); }
    Container* clientContainer() override { return uc_; }
    void repaintRequested() override {
        // Until createUserControl sets initialized, the control has not run Initialize, so a
        // repaint asked for earlier is dropped rather than handed to Paint.
        if (uc_->native()->initialized) runHandler([&] { uc_->Paint(); });
    }
    void mouseEvent(const char* kind, int16_t button, int16_t shift, float x, float y) override {
        std::string k(kind);
        // A kind other than these three is ignored.
        runHandler([&] {
            if (k == "MouseDown") uc_->MouseDown(button, shift, x, y);
            else if (k == "MouseMove") uc_->MouseMove(button, shift, x, y);
            else if (k == "MouseUp") uc_->MouseUp(button, shift, x, y);
        });
    }
    void clickEvent(bool dbl) override {
        // Only the single click becomes Click; the double click has no handler on UserControl and
        // ends here.
        if (!dbl) runHandler([&] { uc_->Click(); });
    }
    bool keyEvent(const char* kind, int16_t& code, int16_t shift) override {
        std::string k(kind);
        runHandler([&] {
            // Every kind but "KeyDown" is taken as a key release.
            if (k == "KeyDown") uc_->KeyDown(code, shift);
            else uc_->KeyUp(code, shift);
        });
        // The handler gets code by reference and cancels the key by setting it to 0; the result
        // tells the caller so. keyPressEvent does the same with the character.
        return code == 0;
    }
    bool keyPressEvent(int16_t& ascii) override {
        runHandler([&] { uc_->KeyPress(ascii); });
        return ascii == 0;
    }
    void focusEvent(bool gained) override {
        runHandler([&] {
            if (gained) uc_->GotFocus();
            else uc_->LostFocus();
        });
    }
    void windowShown() override {
        if (uc_->native()->initialized) runHandler([&] { uc_->windowShown(); });
    }
    // A control draws its face when it is resized; at a new device scale it draws it again,
    // at the new resolution.
    void deviceScaleChanged() override {
        if (uc_->native()->initialized) runHandler([&] { uc_->Resize(); });
    }
private:
    UserControl* uc_;
};
}  // namespace

UserControl::UserControl() : native_(std::make_unique<Native>()) {
    // The client has to exist before the widget, which is given a bare pointer to it. native_ owns
    // the client.
    native_->client = std::make_unique<UserControlClient>(this);
    auto* w = new SurfaceWidget(native_->client.get());
    // The window starts empty and hidden; it gets its size when the site is moved and is shown by
    // visibilityChanged.
    w->resize(0, 0);
    w->hide();
    native_->widget = w;
    native_->hwnd = detail::registerWindow(w);
    // The callback holds a QPointer because the widget can be destroyed before the surface; an
    // invalidation after that does nothing.
    surface_.setInvalidateCallback([w = QPointer<SurfaceWidget>(w)] {
        if (w) w->showDrawn();
    });
}

UserControl::~UserControl() {
    // The widget outlives this object: deleteLater frees it only when the event loop runs again,
    // which allows the control to be destroyed from inside one of the widget's own events. The
    // client dies with native_ right away, so it must be detached first, or a late event would
    // reach a dead control.
    if (native_->hwnd) detail::unregisterWindow(native_->hwnd);
    if (native_->widget) {
        detail::forgetAccessibleDescription(native_->widget.data());
        native_->widget->detachClient();
        native_->widget->hide();
        native_->widget->deleteLater();
    }
}

const ClassInfo& UserControl::baseClassInfo() {
    static ClassInfo info("UserControl");
    return info;
}

// The control stores no size of its own; the extender has it, and an unsited control measures 0 by
// 0.
float UserControl::Width() const { return site_ ? float(site_->widthTwips()) : 0.f; }
float UserControl::Height() const { return site_ ? float(site_->heightTwips()) : 0.f; }
void UserControl::setWidth(float v) {
    // Reading the size without a site gives 0, but writing it is an error, as there is nothing to
    // store it in.
    if (!site_) raiseError(err::ObjectNotSet);
    if (v < 0) raiseError(err::InvalidPropertyValue);
    // The site takes the whole rectangle at once, so the three values that do not change are
    // passed back as they are.
    site_->setRectTwips(site_->leftTwips(), site_->topTwips(), v, site_->heightTwips());
}
void UserControl::setHeight(float v) {
    if (!site_) raiseError(err::ObjectNotSet);
    if (v < 0) raiseError(err::InvalidPropertyValue);
    site_->setRectTwips(site_->leftTwips(), site_->topTwips(), site_->widthTwips(), v);
}

HWND UserControl::hWnd() const { return native_->hwnd; }
bool UserControl::windowShowing() const { return native_->widget && native_->widget->isVisible(); }
void UserControl::Refresh() { surface_.Refresh(); }

int16_t UserControl::MousePointer() const { return site_ ? site_->MousePointer() : 0; }
void UserControl::setMousePointer(int16_t p) {
    if (!site_) raiseError(err::ObjectNotSet);
    site_->setMousePointer(p);
}

// The window may take the focus for a picture box it draws as well; that is the box's.
bool UserControl::CanGetFocus() const { return native_->widget && native_->widget->ownFocusPolicy() != Qt::NoFocus; }
void UserControl::setCanGetFocus(bool b) {
    if (native_->widget) native_->widget->setOwnFocusPolicy(b ? Qt::StrongFocus : Qt::NoFocus);
}
bool UserControl::hasFocus() const {
    // While a drawn picture box has the focus, the widget has it in Qt's terms, but the control
    // itself does not.
    return native_->widget && native_->widget->hasFocus() && !native_->widget->boxHasFocus();
}

bool UserControl::UserMode() const {
    // False only on a form in design mode; a control that is on no form counts as running.
    Form* f = ParentForm();
    return !(f && f->designMode());
}

FontRef UserControl::AmbientFont() const {
    // The first call decides for good: a control that asks in its constructor, before it has a
    // site, keeps the default font even after it is placed on a form with another one.
    if (!ambientFont_) {
        Form* f = ParentForm();
        ambientFont_ = f && f->Font() ? f->Font()->clone() : Font::make();
    }
    return ambientFont_;
}

// ---- Property rows ----------------------------------------------------------------------

namespace {

// Finds a row that takes part in saving. A wrong key is a mistake in the control's code, so it
// throws logic_error instead of raising a runtime error through raiseError.
const PropertyRow& rowOf(const ClassInfo& info, std::string_view key) {
    const PropertyRow* r = info.findRow(key);
    if (!r || !r->stored())
        throw std::logic_error(info.className() + " has no stored property row " + std::string(key));
    return *r;
}

}  // namespace

void UserControl::initRows() {
    for (const PropertyRow& r : classInfo().rows()) {
        if (!r.init) continue;
        // An init row needs both a default and a quiet store. Falling back on the write operation
        // could redraw or notify, which this step must not do.
        if (!r.store || !r.defaultValue)
            throw std::logic_error(classInfo().className() + "." + r.name + " starts at its default but has no store");
        // The default is computed from the control as it is now, so it may depend on rows declared
        // earlier, which already have their values.
        r.store(*this, r.defaultValue(*this));
    }
}

static void restoreRow(UserControl& uc, const PropertyBag& bag, const PropertyRow& r) {
    auto step = [&] {
        // Reading the bag and working out the default belong to the step, so errors in them are
        // ignored as well on a row with errorsIgnored.
        const Variant value = bag.ReadProperty(r.key, r.defaultValue ? r.defaultValue(uc) : Variant());
        // The quiet store is used only when the row asks for it and has one; any other row goes
        // through its write operation, with all that operation's effects.
        const bool quiet = r.restore == PropertyRow::Restore::Store && r.store;
        (quiet ? r.store : r.let)(uc, value);
    };
    if (r.errorsIgnored) {
        IgnoreErrors ie;
        ie(step);
    } else {
        step();
    }
}

// A read may lay the control out (a panel's Font), as the designed write did.
static void saveRow(UserControl& uc, PropertyBag& bag, const PropertyRow& r) {
    // storedValue, where a row has it, replaces the getter, so what is saved can differ from what
    // the property returns.
    const Variant value = r.storedValue ? r.storedValue(uc) : r.get(uc);
    // writeDefault comes before defaultValue here, while restoreRow knows only defaultValue. A row
    // that has both therefore compares against one default when saving and falls back on the other
    // when loading.
    const auto& defaultOf = r.writeDefault ? r.writeDefault : r.defaultValue;
    bag.WriteProperty(r.key, value, defaultOf ? defaultOf(uc) : Variant());
}

void UserControl::readRows(PropertyBag& bag) {
    // Read order and write order are separate lists. An error that is not ignored leaves the rows
    // before it restored and those after it untouched.
    for (const PropertyRow* r : classInfo().readOrder()) restoreRow(*this, bag, *r);
}

void UserControl::writeRows(PropertyBag& bag) {
    for (const PropertyRow* r : classInfo().writeOrder()) saveRow(*this, bag, *r);
}

void UserControl::readRow(PropertyBag& bag, std::string_view key) { restoreRow(*this, bag, rowOf(classInfo(), key)); }

void UserControl::writeRow(PropertyBag& bag, std::string_view key) { saveRow(*this, bag, rowOf(classInfo(), key)); }

Variant UserControl::readRowValue(const PropertyBag& bag, std::string_view key) {
    const PropertyRow& r = rowOf(classInfo(), key);
    return bag.ReadProperty(r.key, r.defaultValue ? r.defaultValue(*this) : Variant());
}

Control& UserControl::Extender() const {
    if (!site_) raiseError(err::ObjectNotSet);
    return *site_;
}

Object* UserControl::Parent() const {
    if (!site_ || !site_->container()) return nullptr;
    return site_->container()->containerObject();
}

Form* UserControl::ParentForm() const { return site_ ? site_->form() : nullptr; }

std::shared_ptr<ControlList> UserControl::ParentControls() const {
    if (Form* f = ParentForm()) return f->Controls();
    // Off a form the caller gets an empty list, not a null pointer, so it can loop over the result
    // without a test.
    return std::make_shared<ControlList>(std::vector<Control*>{});
}

void UserControl::PropertyChanged(std::string_view name) {
    if (onPropertyChanged) onPropertyChanged(name);
}

void UserControl::declareEvents(std::vector<std::string> names) { events_ = std::move(names); }

void UserControl::RaiseEvent(std::string_view name, Args& args) {
    // This comes before the name is looked up, so an undeclared event goes unnoticed while the
    // control has no site.
    if (!site_) return;
    int number = 0;
    // Numbers count from 1, leaving 0 for "not found". With {"Click", "Change"} declared, raising
    // "Change" gives 2 and passes on events_[1]. The loop does not stop at a match, so of two
    // equal names the later one counts.
    for (size_t i = 0; i < events_.size(); ++i) {
        if (namesEqual(events_[i], name))
            number = int(i + 1);
    }
    if (number == 0) raiseError(err::InvalidProcedureCall, "Event '" + std::string(name) + "' is not declared");
    site_->raise(events_[size_t(number - 1)], args, number);
}

void UserControl::linkParentForm(FormListener* l) {
    Form* f = ParentForm();
    // Linking off a form is an error, while unlinkParentForm then does nothing, so it can be
    // called during teardown whether or not there is still a form.
    if (!f) raiseError(err::ObjectRequired, "The control is not on a form");
    f->addListener(l);
}

void UserControl::unlinkParentForm(FormListener* l) {
    if (Form* f = ParentForm()) f->removeListener(l);
}

void* UserControl::nativeWindow() { return native_->widget.data(); }

void UserControl::childrenChanged() {
    if (native_ && native_->widget) {
        native_->widget->showDrawn();
    }
}

// ---- UserControlSite ------------------------------------------------------------------------

UserControlSite::UserControlSite(std::shared_ptr<UserControl> uc) : uc_(std::move(uc)) {
    // The site borrows the control's widget and window handle. It is marked as not owning them
    // because the UserControl's destructor disposes of both.
    native_->widget = uc_->native()->widget.data();
    native_->owned = false;
    native_->hwnd = uc_->hWnd();
    native_->kind = 0;
    uc_->setSite(this);
}

UserControlSite::~UserControlSite() {
    // Others may still hold the control through its shared_ptr, so its pointer back to this site
    // is cleared.
    if (uc_) uc_->setSite(nullptr);
}

std::string UserControlSite::typeName() const { return uc_->className(); }
std::vector<std::string> UserControlSite::eventNames() const { return uc_->declaredEvents(); }
HWND UserControlSite::hWnd() const { return uc_->hWnd(); }

const ClassInfo& UserControlSite::classInfo() const { return Control::extenderClassInfo(); }

void UserControlSite::geometryChanged(bool sizeChanged) {
    WindowedControl::geometryChanged(sizeChanged);
    if (auto* w = uc_->native()->widget.data()) {
        int pw = std::max(0, pixelWidth()), ph = std::max(0, pixelHeight());
        // A move that keeps the size leaves the surface alone.
        if (uc_->surface().pixelWidth() != pw || uc_->surface().pixelHeight() != ph)
            uc_->surface().setPixelSize(pw, ph);
        (void)w;
    }
    // createUserControl moves the site before it sets initialized, so that no Resize arrives ahead
    // of Initialize; it calls Resize itself once the properties are in.
    if (sizeChanged && uc_->native()->initialized) runHandler([&] { uc_->Resize(); });
}

void UserControlSite::visibilityChanged() {
    QWidget* w = native_->widget;
    if (!w) return;
    // Placing comes before the parent is looked at below. A Qt widget without a parent would open
    // as a top-level window if shown, so it stays hidden until it has one.
    placeInContainerWindow();
    // A control invisible at run time has nothing of its own to show while designed either: a
    // designer shows its icon, wherever it places that, and its window would hide what lies under
    // its stored rectangle.
    bool show = Visible() && w->parentWidget() != nullptr && !uc_->InvisibleAtRuntime();
    w->setVisible(show);
}

void UserControlSite::destroy() {
    // Terminate runs first, while the constituent children and the window still exist for it to
    // use.
    runHandler([&] { uc_->Terminate(); });
    // The constituent children go with the control.
    auto owned = uc_->ownedControls();
    // The loop runs over a copy of the list, so a child that leaves the control's list as it is
    // destroyed cannot upset it.
    for (auto& c : owned) c->destroy();
    WindowedControl::destroy();
    if (uc_->native()->widget) uc_->native()->widget->hide();
}

Variant UserControlSite::getMember(std::string_view name, Args& indices) {
    // A member of the extender hides one of the same name on the control. Reading, writing and
    // calling make the same test, so a name reaches the same object in all three.
    if (Control::extenderClassInfo().find(name)) return Object::getMember(name, indices);
    return uc_->get(name, indices);
}

void UserControlSite::letMember(std::string_view name, Args& indices, const Variant& value) {
    if (Control::extenderClassInfo().find(name)) return Object::letMember(name, indices, value);
    uc_->let(name, indices, value);
}

Variant UserControlSite::callMember(std::string_view name, Args& args) {
    if (Control::extenderClassInfo().find(name)) return Object::callMember(name, args);
    return uc_->call(name, args);
}

// ---- Registry and creation ------------------------------------------------------------------

namespace {
// A static inside the function exists as soon as it is first needed, so classes can be registered
// from static initializers in any order.
std::map<std::string, ControlClass>& classes() {
    static std::map<std::string, ControlClass> c;
    return c;
}
}  // namespace

// The key is lower-cased, while the stored name keeps its spelling. std::move is only a cast, so
// the name is still there when the key is made. Registering a name again replaces the earlier
// class.
void registerControlClass(ControlClass c) { classes()[lowerCaseName(c.name)] = std::move(c); }

const ControlClass* findControlClass(std::string_view name) {
    auto it = classes().find(lowerCaseName(name));
    // Map entries do not move, so the pointer stays good while further classes are registered.
    return it == classes().end() ? nullptr : &it->second;
}

std::vector<std::string> controlClassNames() {
    std::vector<std::string> names;
    for (const auto& [key, cls] : classes()) names.push_back(cls.name);
    return names;
}

UserControlSite& createUserControl(Module& owner, const std::string& className, std::string name, int16_t index,
                                   Container* container, float left, float top, float width, float height,
                                   PropertyBag* bag) {
    const ControlClass* cls = findControlClass(className);
    if (!cls) raiseError(err::InvalidProcedureCall, "Unknown control class '" + className + "'");
    auto uc = cls->create();
    detail::makeWindowsOnceSetUp(*uc);
    uc->checkHandlers(className);
    auto site = std::make_shared<UserControlSite>(uc);
    UserControlSite& ref = *site;
    // From here the control has its owner and container, so Initialize and the property steps can
    // already reach its form. The owner also keeps the site alive after the local pointer is gone,
    // which makes the returned reference valid.
    owner.adopt(site, std::move(name), index, container);
    ref.Move(left, top, width, height);
    // Set after Move, which therefore ran no Resize, and before Initialize, from which point
    // repaints and size changes reach the control.
    uc->native()->initialized = true;
    uc->surface().setPixelSize(std::max(0, ref.pixelWidth()), std::max(0, ref.pixelHeight()));
    uc->Initialize();
    if (bag) uc->ReadProperties(*bag);
    else uc->InitProperties();
    // One Resize with the properties in place, so the first layout sees the final values; only
    // then may the window be shown.
    uc->Resize();
    ref.visibilityChanged();
    return ref;
}

}  // namespace host
