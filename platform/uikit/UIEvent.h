#pragma once

// An event of touches, as responders receive it with them.
class UIEvent {
  public:
    enum class Type { Touches };
    Type type() const { return Type::Touches; }
};
