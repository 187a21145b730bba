// hello: one form with a panel, a button on it and a progress strip. Each click of the
// button moves the progress on by a quarter; the fourth click says it is done.
//
//   hello             shows the form until it is closed
//   hello --click N   clicks the button N times, prints what the strip shows, and ends
//                     (a check that runs without anyone at the keyboard)

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ZkButton.h"
#include "ZkPanel.h"
#include "host/application.h"
#include "host/control.h"
#include "host/form.h"
#include "host/form_file.h"
#include "zkProgress.h"

namespace {

class frmHello : public host::Form {
public:
    static std::shared_ptr<frmHello> create(const std::string& file) {
        std::shared_ptr<frmHello> form(new frmHello);
        host::loadFormFile(*form, file);
        form->handle("cmdStep", "Click", [f = form.get()](host::Event&) { f->cmdStep_Click(); });
        return form;
    }
    const std::string& shown() const { return m_Shown; }

private:
    frmHello() : host::Form("frmHello") {}

    void cmdStep_Click() {
        constexpr int kSteps = 4;
        if (m_Step < kSteps) m_Step += 1;
        if (m_Step < kSteps) {
            host::Args a{host::Variant(kSteps), host::Variant(m_Step), host::Variant("Working...")};
            control("zkProgress1").call("DisplayProgress", a);
            m_Shown = "Working... " + std::to_string(m_Step * 100 / kSteps) + "%";
        } else {
            host::Args a{host::Variant("Done")};
            control("zkProgress1").call("DisplayMessage", a);
            m_Shown = "Done";
        }
    }

    int m_Step = 0;
    std::string m_Shown;
};

}  // namespace

int main(int argc, char** argv) {
    int clicks = -1;
    if (argc == 3 && std::string_view(argv[1]) == "--click") clicks = std::atoi(argv[2]);
    if (!host::Application::displayAvailable()) {
        std::fputs("hello: no display found\n", stderr);
        return 1;
    }
    host::Application app(argc, argv);
    registerZkButton();
    registerZkPanel();
    registerzkProgress();

    const auto folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::shared_ptr<frmHello> form;
    try {
        form = frmHello::create((folder / "hello.json").string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hello: %s\n", e.what());
        return 1;
    }
    form->Show();
    if (clicks < 0) return app.run();

    for (int i = 0; i < clicks; ++i) form->control("cmdStep").call("AutoClick");
    std::printf("%s\n", form->shown().c_str());
    form->Unload();
    return 0;
}
