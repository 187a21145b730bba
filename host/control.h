#pragma once
// Controls, containers and the code modules that own them.
//
// Every control placed in a container is a Control: its extender members (Name, Index,
// Left, Top, Width, Height, Move, Visible, TabIndex, ToolTipText, ZOrder, Align) live here.
// Geometry is kept in twips relative to the container's inner top-left corner, exactly as
// given; it is read and written in the container's current scale, and the window's pixel
// rectangle is derived from it by rounding (floor(v + 0.5) of twips / TwipsPerPixel).
//
// Events a control raises go to the Module that owns it: the form for controls placed on a
// form (also when they sit inside a panel), the user control for its own constituent
// children. Handlers are registered by control name and event name, without regard to case;
// a control array's handler reads Event::index(). Raising keeps the source alive, so a
// handler may unload the very form that raised the event.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include "host/object.h"
#include "host/surface.h"

namespace host {

class Control;
class Container;
class Module;
class Form;
class UserControl;

using HWND = int32_t;

namespace align {
constexpr int16_t None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4;
}
namespace mousebutton {
constexpr int16_t Left = 1, Right = 2, Middle = 4;
}
namespace shiftstate {
constexpr int16_t Shift = 1, Ctrl = 2, Alt = 4;
}

struct Event {
    std::string_view name;    // the event's declared name
    int number;               // declared number of a user control's event (from 1); 0 otherwise
    Control& source;
    Args& args;               // by reference: a handler may change them
    int16_t index() const;    // the source's Index in its control array, -1 when none
};
using EventHandler = std::function<void(Event&)>;

// A handler bound to a control name or an event name that its module or the control's class
// does not have. Raised when the module is complete (a form loads, a user control has been
// built), so that a misspelt name stops the program at once instead of leaving a handler
// that never runs.
class UnboundHandlerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Code that owns controls and handles their events: a form or a user control.
class Module {
public:
    virtual ~Module();
    void handle(std::string_view controlName, std::string_view eventName, EventHandler handler);
    // Every handler names a control this module owns (any index of an array) and an event
    // that control raises; otherwise UnboundHandlerError naming the module, the control and
    // the event. whatModule is how the message names this module ("frmMain").
    void checkHandlers(std::string_view whatModule) const;
    // Delivers an event raised by one of this module's controls; untrapped errors in the
    // handler are reported and end the handler (runHandler).
    void dispatch(Event& e);
    bool handles(std::string_view controlName, std::string_view eventName) const;

    // The controls this module created, in creation order.
    const std::vector<std::shared_ptr<Control>>& ownedControls() const { return owned_; }
    // Looks a control up by name (and Index for arrays); nullptr when absent.
    Control* find(std::string_view name, int16_t index = -1) const;
    // Same, raising error 9 ("Subscript out of range") naming the control when absent.
    Control& control(std::string_view name, int16_t index = -1) const;
    template <class T> T& ctl(std::string_view name, int16_t index = -1) const {
        auto* p = dynamic_cast<T*>(&control(name, index));
        if (!p) raiseError(err::TypeMismatch, std::string(name));
        return *p;
    }

    // Creates a built-in child (Line, Label, PictureBox, ...) owned by this module inside
    // container (this module's own surface when null). Index -1: not part of an array.
    template <class T>
    T& add(std::string name, Container* container = nullptr, int16_t index = -1) {
        auto c = std::make_shared<T>();
        T& ref = *c;
        adopt(c, std::move(name), index, container);
        return ref;
    }
    void adopt(const std::shared_ptr<Control>& c, std::string name, int16_t index, Container* container);
    void removeOwned(Control& c);
    // Removes all of these in one pass over the controls, the others keeping their order.
    void removeOwned(const std::vector<std::shared_ptr<Control>>& gone);
    // Moves c in the creation order to just before `before` (to the end when null): the
    // order a form file is written in, and so the stacking its controls load with.
    void moveOwned(Control& c, const Control* before);

    virtual Container& ownSurfaceContainer() = 0;
    virtual Form* moduleForm() = 0;          // the form this module lives on (may be null)

private:
    std::vector<std::shared_ptr<Control>> owned_;
    // The handlers in the order they were bound, each under its control and event name as
    // first spelt. A module binds a few handlers (a control array shares one name), so a
    // scan that compares lengths first finds one sooner than a keyed lookup would.
    struct Binding {
        std::string control, event;
        EventHandler handler;
    };
    const Binding* binding(std::string_view controlName, std::string_view eventName) const;
    std::vector<Binding> bound_;
};

// Something that holds controls in its own coordinates: a form, a PictureBox, a user
// control's own surface. Children are kept in stacking order, bottom first.
class Container {
public:
    virtual ~Container();
    virtual Surface& surface() = 0;
    const std::vector<Control*>& children() const { return children_; }
    void addChild(Control* c);
    void removeChild(Control* c);
    void bringToFront(Control* c);
    void sendToBack(Control* c);
    // Twips per scale unit of this container, horizontally and vertically.
    double twipsPerUnitX();
    double twipsPerUnitY();
    // Called by the host when the stacking or a windowless child changed.
    virtual void childrenChanged() {}
    // The native window that shows this container (host side).
    virtual void* nativeWindow() = 0;
    // The object late-bound code sees as this container (a form, a PictureBox, a user control).
    virtual Object* containerObject() = 0;

private:
    std::vector<Control*> children_;
};

class Control : public Object {
public:
    Control();
    ~Control() override;
    static const ClassInfo& extenderClassInfo();
    const ClassInfo& classInfo() const override;

    // ---- Extender --------------------------------------------------------------------
    const std::string& Name() const { return name_; }
    int16_t Index() const { return index_; }
    bool isArrayMember() const { return index_ >= 0; }
    float Left() const;
    void setLeft(float v);
    float Top() const;
    void setTop(float v);
    float Width() const;
    void setWidth(float v);
    float Height() const;
    void setHeight(float v);
    void Move(float left, std::optional<float> top = {}, std::optional<float> width = {},
              std::optional<float> height = {});
    bool Visible() const { return visible_; }
    void setVisible(bool v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    int16_t TabIndex() const { return tabIndex_; }
    void setTabIndex(int16_t t) { tabIndex_ = t; }
    std::string ToolTipText() const { return toolTip_; }
    void setToolTipText(const std::string& t);
    int16_t Align() const { return align_; }
    void setAlign(int16_t a);
    void ZOrder(int16_t position = 0);      // 0: to the front, 1: to the back
    std::string Tag() const { return tag_; }
    void setTag(const std::string& t) { tag_ = t; }

    Container* container() const { return container_; }
    void setContainer(Container* c);        // moves the control, keeping its twip offsets
    Module* owner() const { return owner_; }
    Form* form() const;                     // the form the control is on
    // Class name as late-bound code tests it ("ZkButton", "Label", "PictureBox", ...).
    virtual std::string typeName() const = 0;
    // The events the control raises, as handlers name them.
    virtual std::vector<std::string> eventNames() const;
    virtual bool windowed() const { return false; }
    virtual HWND hWnd() const { return 0; }

    // Geometry in twips relative to the container's inner origin.
    double leftTwips() const { return lt_; }
    double topTwips() const { return tt_; }
    double widthTwips() const { return wt_; }
    double heightTwips() const { return ht_; }
    void setRectTwips(double l, double t, double w, double h);
    // Pixel rectangle in the container, derived from the twips by rounding.
    int pixelLeft() const;
    int pixelTop() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Raises an event to the owning module (keeps this control alive meanwhile).
    void raise(std::string_view eventName, Args& args, int number = 0);
    void raise(std::string_view eventName) { Args a; raise(eventName, a); }

    // Host side: called once the control has its owner, name and container.
    virtual void adopted() {}
    // Host side: called after the geometry changed (the window moves, Resize is raised).
    virtual void geometryChanged(bool sizeChanged);
    virtual void visibilityChanged() {}
    // The control moved in its container's stacking order.
    virtual void stackingChanged() {}
    virtual void enabledChanged() {}
    virtual void toolTipChanged() {}
    // Windowless children paint themselves onto their container's frame buffer.
    virtual void paintWindowless(Pixels& /*frame*/) {}
    // Removes the control from its container and releases its window.
    virtual void destroy();

protected:
    void invalidateContainer();

private:
    friend class Module;
    std::string name_;
    int16_t index_ = -1;
    Module* owner_ = nullptr;
    Container* container_ = nullptr;
    double lt_ = 0, tt_ = 0, wt_ = 0, ht_ = 0;
    bool visible_ = true, enabled_ = true;
    int16_t tabIndex_ = 0, align_ = 0;
    std::string toolTip_, tag_;
};

// The controls of a form (nested ones included) or a user control's ParentControls.
class ControlList : public Object {
public:
    explicit ControlList(std::vector<Control*> items) : items_(std::move(items)) {}
    const ClassInfo& classInfo() const override;
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    Control& Item(int32_t i) const;          // from 0; error 9 outside
    const std::vector<Control*>& items() const { return items_; }
private:
    std::vector<Control*> items_;
};

}  // namespace host
