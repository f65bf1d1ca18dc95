#pragma once

#include <memory>

class ProgressPanel;

// What a progress panel's delegate may hear: that the panel has been hidden (after its fade).
struct ProgressPanelDelegate {
    virtual ~ProgressPanelDelegate() = default;
    virtual void hudWasHidden(const std::shared_ptr<ProgressPanel>& panel) = 0;
};
