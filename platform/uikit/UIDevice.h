#pragma once

#include <memory>
#include <string>

// The device: its system version text ("7.0"), settable for tests.
class UIDevice {
  public:
    static std::shared_ptr<UIDevice> currentDevice();

    const std::string& systemVersion() const { return version_; }
    // Whether the system is that version or later, by the number the text starts with.
    bool isSystemAtLeast(double version) const;
    void setSystemVersion(std::string version) { version_ = std::move(version); }
    const std::string& model() const { return model_; }
    const std::string& systemName() const { return name_; }

  private:
    std::string version_ = "7.0";
    std::string model_ = "iPhone";
    std::string name_ = "Linux";
};
