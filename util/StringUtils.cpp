#include "util/StringUtils.h"

#include "platform/net/Md5.h"

std::string md5(std::string_view text) {
    return Md5::hexUpper(text.substr(0, text.find('\0')));
}
