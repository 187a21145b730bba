#pragma once
// A ZkButton on a shown test form, on the hand-driven clock, with the container's view of
// its events and a way to read its face back as pixels.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/button/ZkButton.h"
#include "host/color.h"
#include "host/form.h"
#include "host/picture.h"
#include "host/property_bag.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

namespace zktest {

// The fake services, with a look at the moment AutoClick sleeps, and system colours a test
// may change (by index; the others are the platform's).
class WatchingOs : public host::testing::FakeOs {
public:
    std::function<void()> onSleep;
    std::map<int32_t, host::OLE_COLOR> sysColors;
    void Sleep(uint32_t ms) override {
        if (onSleep) onSleep();
        FakeOs::Sleep(ms);
    }
    host::OLE_COLOR GetSysColor(int32_t index) override {
        const auto it = sysColors.find(index);
        return it != sysColors.end() ? it->second : FakeOs::GetSysColor(index);
    }
};

class WatchingOsScope {
public:
    WatchingOsScope();
    ~WatchingOsScope();
    WatchingOs* operator->() { return os_; }
private:
    WatchingOs* os_;
    std::unique_ptr<host::OsServices> previous_;
};

// Pixel values (0x00RRGGBB) of the plain colours the tests use.
constexpr uint32_t px(host::OLE_COLOR c) { return host::colorToPixel(c); }

// A solid picture of w x h pixels in one colour.
host::PictureRef solidPicture(host::OLE_COLOR c, int w = 16, int h = 16);

struct ButtonOptions {
    host::PropertyBag* bag = nullptr;   // nullptr: a new instance
    float width = 1725, height = 420;   // twips
    bool designMode = false;
};

class ButtonHarness {
public:
    explicit ButtonHarness(ButtonOptions options = {});
    ~ButtonHarness();

    WatchingOsScope fake;
    std::shared_ptr<host::Form> form;
    host::UserControlSite* site = nullptr;
    ZkButton* button = nullptr;
    std::vector<std::string> events;            // MouseEnter, MouseExit, Click, KeyPress <n>
    std::vector<std::string> propertyChanges;   // PropertyChanged names, in order

    host::PictureBox& picButton() const;
    host::PictureBox& picBuffer() const;
    host::Pixels face() const { return host::testing::grab(*site); }
    int widthPx() const { return site->pixelWidth(); }
    int heightPx() const { return site->pixelHeight(); }
};

// The face as the top-left pixel tells it: normal (back colour), raised (light edge) or
// sunken (dark edge).
enum class Look { Normal, Raised, Sunken, Other };
Look lookOf(const host::Pixels& face, uint32_t back = px(host::RGB(200, 200, 200)));

// The bounding box of the pixels of one colour; nullopt when there are none.
struct Box { int left, top, right, bottom; };   // inclusive
std::optional<Box> boxOf(const host::Pixels& p, uint32_t colour);
bool operator==(const Box& a, const Box& b);
std::ostream& operator<<(std::ostream& os, const Box& b);

// The number of pixels that differ inside the face, a one-pixel edge left out.
int interiorDifferences(const host::Pixels& a, const host::Pixels& b);

}  // namespace zktest
