#pragma once
// Top-level windows.
//
// Lifecycle: the form's controls are created in stored order (each control's Initialize and
// ReadProperties); then Load (the form's own handler, then its linked controls); Show makes
// the window visible and raises Resize and Activate; Unload asks the form and its linked
// controls (any may cancel), then terminates the controls and closes the window.
// The host keeps aligned controls along their edges before the form's Resize handler runs.
// Outer Left/Top/Width/Height are twips in screen coordinates; ScaleWidth/ScaleHeight are
// the client area in the form's scale.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "host/control.h"
#include "host/user_control.h"

namespace host {

namespace windowstate {
constexpr int16_t Normal = 0, Minimized = 1, Maximized = 2;
}

class Form : public Object, public Module, public Container {
public:
    explicit Form(std::string name);
    ~Form() override;
    static const ClassInfo& formClassInfo();
    const ClassInfo& classInfo() const override;

    const std::string& Name() const { return name_; }
    std::string Caption() const { return caption_; }
    void setCaption(const std::string& c);
    float Left() const;
    void setLeft(float v);
    float Top() const;
    void setTop(float v);
    float Width() const;                 // outer size, twips
    void setWidth(float v);
    float Height() const;
    void setHeight(float v);
    void Move(float left, std::optional<float> top = {}, std::optional<float> width = {},
              std::optional<float> height = {});
    void setClientSize(float widthTwips, float heightTwips);
    float ScaleWidth() const { return surface_.ScaleWidth(); }
    float ScaleHeight() const { return surface_.ScaleHeight(); }
    float ScaleLeft() const { return surface_.ScaleLeft(); }
    float ScaleTop() const { return surface_.ScaleTop(); }
    int16_t ScaleMode() const { return surface_.ScaleMode(); }
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool k) { keyPreview_ = k; }
    int16_t WindowState() const;
    void setWindowState(int16_t s);      // 0, 1, 2; else 380
    FontRef Font() const { return font_; }
    void setFont(const FontRef& f) { font_ = f; }
    HWND hWnd() const;
    bool Visible() const;
    std::shared_ptr<ControlList> Controls() const;   // every control, nested ones included
    Surface& surface() override { return surface_; }
    const Surface& surface() const { return surface_; }

    // Shows the form; modal 1 returns when the form has been unloaded or hidden.
    void Show(int16_t modal = 0);
    void Hide();
    // Unloads the form. Returns false when a handler cancelled.
    bool Unload();
    bool loaded() const { return loaded_; }
    // Runs the load step (controls exist already): Load handler and linked controls.
    void load();

    // ---- Event handlers of the form itself (override in a form class) ------------------
    virtual void Form_Load() {}
    virtual void Form_Resize() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload(int16_t& /*cancel*/) {}
    virtual void Form_KeyDown(int16_t& /*keyCode*/, int16_t /*shift*/) {}
    virtual void Form_KeyPress(int16_t& /*keyAscii*/) {}
    virtual void Form_KeyUp(int16_t& /*keyCode*/, int16_t /*shift*/) {}

    // The parent-form link of controls.
    void addListener(FormListener* l);
    void removeListener(FormListener* l);

    // Design mode: the form is open in a designer, so its controls see UserMode false.
    bool designMode() const { return designMode_; }
    void setDesignMode(bool d) { designMode_ = d; }

    // Refuses close requests from the window system (the Close command was removed).
    void setCloseRefused(bool refused);
    bool closeRefused() const { return closeRefused_; }

    // Host side.
    void* nativeWindow() override;
    Object* containerObject() override { return this; }
    Container& ownSurfaceContainer() override { return *this; }
    Form* moduleForm() override { return this; }
    void childrenChanged() override;
    // Applies Align of the docked controls and raises Resize to the form and its links.
    void resized();
    void activated();
    // A close request from the window system (close box, Alt+F4).
    void closeRequested();
    struct Native;
    Native* native() const { return native_.get(); }

private:
    void resizeRound();   // one pass of docking and the Resize handlers

    std::string name_, caption_;
    bool keyPreview_ = false, loaded_ = false, closeRefused_ = false, designMode_ = false;
    FontRef font_;
    Surface surface_;
    std::vector<FormListener*> listeners_;
    std::unique_ptr<Native> native_;
};

// Forms currently loaded, in load order.
std::vector<Form*> loadedForms();

}  // namespace host
