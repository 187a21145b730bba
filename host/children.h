#pragma once
// The built-in child controls: Line, Label and Image (windowless, painted by their
// container), PictureBox (a surface and a container), Timer, TextBox, ComboBox, CheckBox,
// and the two scroll bars.
//
// Events raised (to the owning module, arguments by reference):
//   PictureBox: Click, DblClick, KeyDown(KeyCode, Shift), KeyPress(KeyAscii), KeyUp(KeyCode,
//     Shift), MouseDown/MouseMove/MouseUp(Button, Shift, X, Y in the box's scale), Paint,
//     Resize, GotFocus, LostFocus. A KeyPress handler that sets KeyAscii to 0 swallows the key.
//   Label, Image: Click, DblClick, MouseDown/MouseMove/MouseUp.
//   Timer: Timer.   TextBox: Change, KeyDown, KeyPress, KeyUp, GotFocus, LostFocus.
//   ComboBox: Click (a selection was made), Change.   CheckBox: Click.
//   CommandButton: Click.   TabStrip: Click (another tab was chosen).
//   HScrollBar, VScrollBar: Change (the value changed and the thumb is not held), Scroll
//     (while the thumb is dragged).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "host/control.h"
#include "host/picture.h"
#include "host/surface.h"

namespace host {

class Line : public Control {
public:
    Line();
    const ClassInfo& classInfo() const override;
    std::string typeName() const override { return "Line"; }
    float X1() const { return x1_; }
    void setX1(float v);
    float Y1() const { return y1_; }
    void setY1(float v);
    float X2() const { return x2_; }
    void setX2(float v);
    float Y2() const { return y2_; }
    void setY2(float v);
    OLE_COLOR BorderColor() const { return color_; }
    void setBorderColor(OLE_COLOR c);
    int16_t BorderWidth() const { return width_; }
    void setBorderWidth(int16_t w);
    int16_t BorderStyle() const { return style_; }
    void setBorderStyle(int16_t s);
    int16_t DrawMode() const { return mode_; }
    void setDrawMode(int16_t m);
    void paintWindowless(Pixels& frame) override;
private:
    float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    OLE_COLOR color_ = 0x80000008u;
    int16_t width_ = 1, style_ = 1, mode_ = 13;
};

class Label : public Control {
public:
    Label();
    const ClassInfo& classInfo() const override;
    std::string typeName() const override { return "Label"; }
    std::string Caption() const { return caption_; }
    void setCaption(const std::string& c);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool a);
    int16_t BackStyle() const { return backStyle_; }   // 0 transparent, 1 opaque
    void setBackStyle(int16_t s);
    OLE_COLOR BackColor() const { return back_; }
    void setBackColor(OLE_COLOR c);
    OLE_COLOR ForeColor() const { return fore_; }
    void setForeColor(OLE_COLOR c);
    FontRef Font() const { return font_; }
    void setFont(const FontRef& f);                   // holds the object given
    int16_t Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre
    void setAlignment(int16_t a);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool w);
    void paintWindowless(Pixels& frame) override;
    void fitToText();                                 // what AutoSize does
private:
    std::string caption_;
    bool autoSize_ = false, wordWrap_ = false;
    int16_t backStyle_ = 1, alignment_ = 0;
    OLE_COLOR back_ = 0x8000000Fu, fore_ = 0x80000012u;
    FontRef font_;
};

class Image : public Control {
public:
    Image();
    const ClassInfo& classInfo() const override;
    std::string typeName() const override { return "Image"; }
    PictureRef Picture() const { return picture_; }
    void setPicture(const PictureRef& p);             // sizes itself to the picture unless Stretch
    bool Stretch() const { return stretch_; }
    void setStretch(bool s);
    void paintWindowless(Pixels& frame) override;
private:
    PictureRef picture_;
    bool stretch_ = false;
};

class Timer : public Control {
public:
    Timer();
    ~Timer() override;
    const ClassInfo& classInfo() const override;
    std::string typeName() const override { return "Timer"; }
    bool Enabled() const { return on_; }
    void setEnabled(bool e);          // enabling restarts the period
    int32_t Interval() const { return interval_; }
    void setInterval(int32_t ms);     // 0 stops the timer; negative raises 380
    void destroy() override;
    void adopted() override { reschedule(); }
    void tick();                      // host side: one period elapsed
private:
    void reschedule();
    bool on_ = true;
    int32_t interval_ = 0;
    bool inTick_ = false;
    int32_t timerId_ = 0;
};

// A windowed control: it has a native window, focus, a pointer shape and a tool tip.
class WindowedControl : public Control {
public:
    WindowedControl();
    ~WindowedControl() override;
    bool windowed() const override { return true; }
    HWND hWnd() const override;
    int16_t MousePointer() const { return pointer_; }
    void setMousePointer(int16_t p);                  // 0..15 or 99, else 380
    PictureRef MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const PictureRef& p);
    virtual void SetFocus();
    virtual bool hasFocus() const;
    // Accessible name and role reported to assistive technology.
    void setAccessibleName(const std::string& name);
    void setAccessibleRoleButton();
    void geometryChanged(bool sizeChanged) override;
    void visibilityChanged() override;
    void enabledChanged() override;
    void toolTipChanged() override;
    void destroy() override;
    void adopted() override;
    void stackingChanged() override;
    // Host side.
    struct Native;
    Native* native() const { return native_.get(); }
    // Makes the control's window if it has not made it yet. A picture box makes its window
    // only when it is to be seen or someone asks for it (its handle's window, its focus).
    void ensureWindow();
    bool hasWindow() const;
    // Makes a deferred window now, as it is to be seen, if the control is visible and its
    // container's window is there: a control is done being set up (the user control that
    // holds it was made, the form file's entry applied), and its window takes its place in
    // the focus chain in the order the controls were made.
    void makeWindowOnceSetUp();
    // Whether the control is to be seen without a window of its own for now, drawn by its
    // container's window (a picture box): asked where the window would be made for showing.
    virtual bool showWithoutWindow() { return false; }
protected:
    void createNative(int kind);                      // called by subclasses' constructors
    // Gives the control a handle now and its window when ensureWindow first runs: makeWindow
    // then makes the window (hidden, without a parent) into native_.
    void deferNative(int kind);
    virtual void makeWindow() {}
    // Makes a deferred window; completeWindow finishes it for showing (a picture box with a
    // border puts it in a frame).
    void makeDeferredWindow();
    virtual void completeWindow() {}
    // Puts the window inside its container's window (once it has a container).
    void placeInContainerWindow();
    std::unique_ptr<Native> native_;
    int16_t pointer_ = 0;
    PictureRef mouseIcon_;
};

class PictureBox : public WindowedControl, public Container {
public:
    PictureBox();
    ~PictureBox() override;
    const ClassInfo& classInfo() const override;
    std::string typeName() const override { return "PictureBox"; }
    Surface& surface() override { return surface_; }
    const Surface& surface() const { return surface_; }
    void* nativeWindow() override;
    void* existingNativeWindow() override;
    Object* containerObject() override { return this; }
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool a);
    int16_t BorderStyle() const { return border_; }   // 0 none, 1 fixed single
    void setBorderStyle(int16_t b);
    int16_t Appearance() const { return appearance_; } // 0 flat, 1 3-D
    void setAppearance(int16_t a);
    PictureRef Picture() const { return surface_.Picture(); }
    void setPicture(const PictureRef& p);              // AutoSize: takes the picture's size
    void Refresh();
    void geometryChanged(bool sizeChanged) override;
    void childrenChanged() override;
    // Host side: without a window of its own, the surface takes its container's device scale.
    void followContainerScale();
    // Host side: a box without a border and without windowed children, in a user control,
    // has no window of its own while nothing needs one: its container's window draws it and
    // routes its input to it (host/detail/native.h, SurfaceWidget). It gets a window when it
    // takes a border or a windowed child, or someone asks for its native window.
    bool drawnByContainer() const;
    // What it shows (its surface with its windowless children painted over it), painted onto
    // the frame of the window that draws it.
    void paintWindowless(Pixels& frame) override;
    // What the box shows, when that alone is the whole of a frame like `under` (the box covers
    // it exactly and nothing is painted over its surface); otherwise null.
    const Pixels* wholeFrame(const Pixels& under) const;
    void SetFocus() override;
    bool hasFocus() const override;
    void visibilityChanged() override;
    void enabledChanged() override;
    void stackingChanged() override;
    void destroy() override;
    bool showWithoutWindow() override;
protected:
    void makeWindow() override;
    void completeWindow() override;
private:
    int borderPixels() const;
    void sizeSurfaceToRect();
    bool canDrawInContainer() const;
    void leaveContainer();
    void showInHolder();
    Surface surface_;
    bool autoSize_ = false;
    int16_t border_ = 1, appearance_ = 1;
};

class TextBox : public WindowedControl {
public:
    TextBox();
    const ClassInfo& classInfo() const override;
    std::string typeName() const override { return "TextBox"; }
    std::string Text() const;
    void setText(const std::string& t);                // raises Change
    int32_t SelStart() const;
    void setSelStart(int32_t s);
    int32_t SelLength() const;
    void setSelLength(int32_t n);
    FontRef Font() const { return font_; }
    void setFont(const FontRef& f);
    OLE_COLOR BackColor() const { return back_; }
    void setBackColor(OLE_COLOR c);
    OLE_COLOR ForeColor() const { return fore_; }
    void setForeColor(OLE_COLOR c);
    bool MultiLine() const { return multiLine_; }
    void setMultiLine(bool m);
private:
    FontRef font_;
    OLE_COLOR back_ = 0x80000005u, fore_ = 0x80000008u;
    bool multiLine_ = false;
};

class ComboBox : public WindowedControl {
public:
    ComboBox();
    const ClassInfo& classInfo() const override;
    std::string typeName() const override { return "ComboBox"; }
    void AddItem(const std::string& item, std::optional<int32_t> index = {});
    void RemoveItem(int32_t index);
    void Clear();
    int32_t ListCount() const;
    std::string List(int32_t index) const;            // error 381 outside
    int32_t ListIndex() const;
    void setListIndex(int32_t i);                     // -1..ListCount-1, else 380; raises Click
    int32_t ItemData(int32_t index) const;
    void setItemData(int32_t index, int32_t value);
    // Every entry at once: one a line (replacing the list), and the item data of every entry,
    // separated by commas (as many values as entries, else 380).
    void setEntries(const std::string& lines);
    void setEntry(int32_t index, const std::string& text);
    void setAllItemData(const std::string& values);
    std::string Text() const;
    int16_t Style() const { return style_; }          // 0 drop-down combo, 2 drop-down list
    void setStyle(int16_t s);
private:
    int16_t style_ = 0;
    std::vector<int32_t> itemData_;
};

class CheckBox : public WindowedControl {
public:
    CheckBox();
    const ClassInfo& classInfo() const override;
    std::string typeName() const override { return "CheckBox"; }
    std::string Caption() const;
    void setCaption(const std::string& c);
    int16_t Value() const;                            // 0 unchecked, 1 checked, 2 grayed
    void setValue(int16_t v);                         // 0..2, else 380; raises Click
};

class ScrollBar : public WindowedControl {
public:
    explicit ScrollBar(bool horizontal);
    const ClassInfo& classInfo() const override;
    std::string typeName() const override { return horizontal_ ? "HScrollBar" : "VScrollBar"; }
    int16_t Min() const;
    void setMin(int16_t v);
    int16_t Max() const;
    void setMax(int16_t v);
    int16_t SmallChange() const;
    void setSmallChange(int16_t v);
    int16_t LargeChange() const;
    void setLargeChange(int16_t v);
    int16_t Value() const;
    void setValue(int16_t v);                         // outside Min..Max raises 380; raises Change
    bool horizontal() const { return horizontal_; }
private:
    void applyRange();
    bool horizontal_;
    // The runtime's bars allow Max below Min (a reversed bar); the window only knows ordered
    // ranges, so the model keeps the values as given.
    int16_t min_ = 0, max_ = 32767, value_ = 0;
    bool syncing_ = false;
};
// A push button with a caption. A focused button is pressed by the space bar or Enter.
class CommandButton : public WindowedControl {
public:
    CommandButton();
    const ClassInfo& classInfo() const override;
    std::string typeName() const override { return "CommandButton"; }
    std::string Caption() const;
    void setCaption(const std::string& c);
    // The button Enter presses on its form (Default) and the one Esc presses (Cancel); the
    // form's code decides what to do with them, the button only shows it is the default.
    bool Default() const { return default_; }
    void setDefault(bool d);
    bool Cancel() const { return cancel_; }
    void setCancel(bool c) { cancel_ = c; }
    void press();                                     // what a click does: raises Click
private:
    bool default_ = false, cancel_ = false;
};

// A row of tabs. Tabs are numbered from 0; SelectedIndex is -1 while there are none.
class TabStrip : public WindowedControl {
public:
    TabStrip();
    const ClassInfo& classInfo() const override;
    std::string typeName() const override { return "TabStrip"; }
    void AddTab(const std::string& caption);
    void Clear();
    int32_t TabCount() const;
    std::string TabCaption(int32_t index) const;      // error 9 outside
    int32_t SelectedIndex() const;
    void setSelectedIndex(int32_t i);                 // 0..TabCount-1, else 380; raises Click
private:
    bool filling_ = false;
};

class HScrollBar : public ScrollBar { public: HScrollBar() : ScrollBar(true) {} };
class VScrollBar : public ScrollBar { public: VScrollBar() : ScrollBar(false) {} };

}  // namespace host
