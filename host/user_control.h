#pragma once
// The base of every control of this family (ZkButton, ZkPanel, ...).
//
// A user control has its own window and surface (BackColor, scale, drawing), holds its
// constituent children (created in the subclass's constructor, as its design), and sits in
// a container through its extender, a UserControlSite. Lifecycle, in order:
//   Initialize; exactly one of InitProperties (new instance) or ReadProperties(bag);
//   Resize on every size change; Show when the form shows; Paint when the window needs
//   redrawing; WriteProperties(bag) whenever the container saves; Terminate last.
// Every control's ReadProperties completes before its form's Load runs.
//
// Late binding on the site reaches the extender members first, then the control's own
// published members (classInfo()).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "host/children.h"
#include "host/control.h"
#include "host/property_bag.h"
#include "host/surface.h"

namespace host {

class UserControlSite;
class Form;

// Receives the parent form's notifications (the parent-form link).
class FormListener {
public:
    virtual ~FormListener();
    virtual void formLoad() {}
    // The form is about to unload, before its own Unload handler runs (which may read what
    // the control holds) and before any handler can cancel.
    virtual void formQueryUnload() {}
    virtual void formResize() {}
    virtual void formActivate() {}
    virtual void formUnload(int16_t& /*cancel*/) {}
};

class UserControl : public Object, public Module, public Container {
public:
    UserControl();
    ~UserControl() override;
    static const ClassInfo& baseClassInfo();     // no members; subclasses add theirs

    // ---- Lifecycle (override what the control handles) --------------------------------
    // The three property lifecycle steps run the class's property rows (ClassBuilder::property)
    // unless the control overrides them; an override adds its own steps around the rows or
    // among single rows.
    virtual void Initialize() {}
    virtual void InitProperties() { initRows(); }
    virtual void ReadProperties(PropertyBag& bag) { readRows(bag); }
    virtual void WriteProperties(PropertyBag& bag) { writeRows(bag); }
    virtual void Resize() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void Paint() {}
    virtual void Terminate() {}
    // Input on the control's own surface (not on its children).
    virtual void MouseDown(int16_t /*button*/, int16_t /*shift*/, float /*x*/, float /*y*/) {}
    virtual void MouseMove(int16_t /*button*/, int16_t /*shift*/, float /*x*/, float /*y*/) {}
    virtual void MouseUp(int16_t /*button*/, int16_t /*shift*/, float /*x*/, float /*y*/) {}
    virtual void Click() {}
    virtual void KeyDown(int16_t& /*keyCode*/, int16_t /*shift*/) {}
    virtual void KeyPress(int16_t& /*keyAscii*/) {}
    virtual void KeyUp(int16_t& /*keyCode*/, int16_t /*shift*/) {}
    // The control's own window gained or lost the keyboard focus (setCanGetFocus).
    virtual void GotFocus() {}
    virtual void LostFocus() {}

    // ---- The control's own window -------------------------------------------------------
    Surface& surface() override { return surface_; }
    const Surface& surface() const { return surface_; }
    float Width() const;                          // the control's size in twips
    void setWidth(float v);
    float Height() const;
    void setHeight(float v);
    float ScaleWidth() const { return surface_.ScaleWidth(); }
    float ScaleHeight() const { return surface_.ScaleHeight(); }
    OLE_COLOR BackColor() const { return surface_.BackColor(); }
    void setBackColor(OLE_COLOR c) { surface_.setBackColor(c); }
    HWND hWnd() const;
    void Refresh();
    int16_t MousePointer() const;
    void setMousePointer(int16_t p);
    // Whether the control's own window takes the keyboard focus, by Tab and by a click. Off
    // for a new control: most controls leave the input to their children.
    bool CanGetFocus() const;
    void setCanGetFocus(bool b);
    bool hasFocus() const;
    // Invisible at run time (the dialog, keep-on-top and position controls).
    bool InvisibleAtRuntime() const { return invisibleAtRuntime_; }
    void setInvisibleAtRuntime(bool b) { invisibleAtRuntime_ = b; }
    // Whether the control holds controls placed on it by the form's designer (a panel).
    bool ControlContainer() const { return controlContainer_; }
    void setControlContainer(bool b) { controlContainer_ = b; }

    // ---- Links to the host --------------------------------------------------------------
    bool UserMode() const;                        // Ambient.UserMode
    // Ambient.Font: the font the container suggests, as a font object of this control's own,
    // made from the container's font (the host's default font off a form) the first time it
    // is asked for, and the same object ever after. Fonts pass by reference, so a control that takes the ambient font
    // and then changes it (FontBold at run time, its ReadProperties restoring FontBold)
    // changes only its own font, never the form's and every other control's.
    FontRef AmbientFont() const;
    Control& Extender() const;                    // error 91 before the control is sited
    UserControlSite* site() const { return site_; }
    Object* Parent() const;                       // the container object; nullptr if none
    Form* ParentForm() const;                     // the form the control is on
    std::shared_ptr<ControlList> ParentControls() const;  // all controls of the parent form
    void PropertyChanged(std::string_view propertyName);
    // Raises a declared event (declareEvents) to the container's handler.
    void RaiseEvent(std::string_view name, Args& args);
    void RaiseEvent(std::string_view name) { Args a; RaiseEvent(name, a); }
    void declareEvents(std::vector<std::string> names);   // numbered from 1 in this order
    const std::vector<std::string>& declaredEvents() const { return events_; }
    // Subscribes to the parent form's Load, Resize, Activate and Unload.
    void linkParentForm(FormListener* listener);
    void unlinkParentForm(FormListener* listener);

    // ---- Property rows (classInfo().rows()) --------------------------------------------
    // Every row marked init() stores its default, in declaration order; nothing is redrawn
    // or notified.
    void initRows();
    // Each stored row in read order: ReadProperty(key, default), then the row's restore
    // (the write operation or its quiet store). An error ends the read, except on a row
    // whose errors are ignored.
    void readRows(PropertyBag& bag);
    // Each stored row in write order: WriteProperty(key, value, default).
    void writeRows(PropertyBag& bag);
    // One row, found by key (or by name): for controls whose own steps sit among the rows.
    void readRow(PropertyBag& bag, std::string_view key);
    void writeRow(PropertyBag& bag, std::string_view key);
    // The value ReadProperty would give for the row (the stored one or the row's default),
    // without restoring it.
    Variant readRowValue(const PropertyBag& bag, std::string_view key);

    // Whether the control's window is on the screen: it, its containers and its form are all
    // visible. Until then nobody can see what the control draws, so drawing may wait.
    bool windowShowing() const;
    // Host side: the control's window has just come on the screen (windowShowing() turned
    // true), after being created hidden or after it or a window around it was hidden.
    virtual void windowShown() {}

    // Hook for tests and the designer: PropertyChanged calls land here too.
    std::function<void(std::string_view)> onPropertyChanged;

    // Container / Module plumbing.
    void* nativeWindow() override;
    Object* containerObject() override { return this; }
    Container& ownSurfaceContainer() override { return *this; }
    Form* moduleForm() override { return ParentForm(); }
    void childrenChanged() override;

    // Host side.
    void setSite(UserControlSite* s) { site_ = s; }
    struct Native;
    Native* native() const { return native_.get(); }

private:
    Surface surface_;
    UserControlSite* site_ = nullptr;
    std::vector<std::string> events_;
    bool invisibleAtRuntime_ = false, controlContainer_ = false;
    std::unique_ptr<Native> native_;
    mutable FontRef ambientFont_;
};

// The extender of a user control in its container.
class UserControlSite : public WindowedControl {
public:
    explicit UserControlSite(std::shared_ptr<UserControl> uc);
    ~UserControlSite() override;
    const ClassInfo& classInfo() const override;
    std::string typeName() const override;        // the user control's class name
    std::vector<std::string> eventNames() const override;   // the declared events
    HWND hWnd() const override;
    UserControl& control() const { return *uc_; }
    template <class T> T* as() const { return dynamic_cast<T*>(uc_.get()); }
    void adopted() override;
    void geometryChanged(bool sizeChanged) override;
    void visibilityChanged() override;
    void destroy() override;
protected:
    Variant getMember(std::string_view name, Args& indices) override;
    void letMember(std::string_view name, Args& indices, const Variant& value) override;
    Variant callMember(std::string_view name, Args& args) override;
private:
    std::shared_ptr<UserControl> uc_;
};

// ---- Class registry (form files create controls by class name) ----------------------------
struct ControlClass {
    std::string name;
    std::function<std::shared_ptr<UserControl>()> create;
    float designWidth = 4800, designHeight = 3600;   // twips
};
void registerControlClass(ControlClass c);
const ControlClass* findControlClass(std::string_view name);
// The names of every registered class, sorted without regard to case (a designer's toolbox).
std::vector<std::string> controlClassNames();
template <class T>
void registerControl(std::string name, float designWidth = 4800, float designHeight = 3600) {
    registerControlClass({std::move(name), [] { return std::make_shared<T>(); }, designWidth, designHeight});
}

// Creates a user control on a form (as the designer or a form file does): sites it in
// container, runs Initialize, then InitProperties (bag == nullptr) or ReadProperties(bag).
// Resize follows when the extender's size is set, Show when the form shows.
UserControlSite& createUserControl(Module& owner, const std::string& className, std::string name,
                                   int16_t index, Container* container, float left, float top,
                                   float width, float height, PropertyBag* bag);

}  // namespace host
