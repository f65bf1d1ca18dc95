#pragma once

// What the owner of a drop-down list hears when a row is picked: the row, from 0, and the
// list's kind.
struct MenuDelegate {
    virtual ~MenuDelegate() = default;
    virtual void ClickFunctionModule(int row, int category) = 0;
};
