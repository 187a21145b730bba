#pragma once
// App, Screen, the printer object, the per-user settings store and random numbers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include "host/object.h"
#include "host/printer.h"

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
