#pragma once
// App, Screen, the printer object, the per-user settings store and random numbers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include "host/object.h"

namespace host {

namespace App {
std::string Title();                  // "ZkDemo"
void setTitle(const std::string& t);
std::string Path();                   // the folder of the program's files
void setPath(const std::string& p);
}  // namespace App

namespace Screen {
float Width();                        // twips
float Height();
float TwipsPerPixelX();               // 1440 / logical dots per inch (15 at 96)
float TwipsPerPixelY();
}  // namespace Screen

// The printer object: its device context and, by name, Copies, Orientation, PaperSize,
// PrintQuality, DeviceName.
class Printer : public Object {
public:
    const ClassInfo& classInfo() const override;
    int32_t hDC() const;
    int16_t Copies() const { return copies_; }
    void setCopies(int16_t c) { copies_ = c; }
    int16_t Orientation() const { return orientation_; }
    void setOrientation(int16_t o);   // 1 portrait, 2 landscape, else 380
    int16_t PaperSize() const { return paper_; }
    void setPaperSize(int16_t p) { paper_ = p; }
    int16_t PrintQuality() const { return quality_; }
    void setPrintQuality(int16_t q) { quality_ = q; }
    std::string DeviceName() const;
private:
    int16_t copies_ = 1, orientation_ = 1, paper_ = 9, quality_ = -4;
};
std::shared_ptr<Printer> printer();

// Per-user settings, by application, section and key (text values). Stored in the folder
// that os().settingsFolder() names, written atomically.
std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue = "");
std::optional<std::string> GetSettingIfPresent(const std::string& app, const std::string& section,
                                               const std::string& key);
void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);
void DeleteSetting(const std::string& app, const std::string& section, const std::string& key = "");

// Random numbers as the runtime made them: Randomize seeds from the clock (or a number),
// Rnd gives the next value in [0, 1).
void Randomize(std::optional<double> seed = {});
float Rnd();

}  // namespace host
