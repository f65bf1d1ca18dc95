#pragma once

#include <string>

// What a screen that the home screen opens with the pupil's nickname and mobile number takes
// before it is pushed (the nickname change). The screen lives in a higher subsystem and is made
// by name, so the hand-over goes through this interface.
struct UserProfileTaker {
    virtual ~UserProfileTaker() = default;
    virtual void setUserName(const std::string& userName) = 0;
    virtual void setPhoneNum(const std::string& phoneNum) = 0;
};
