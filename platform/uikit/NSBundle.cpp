#include "platform/uikit/NSBundle.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "platform/uikit/Resources.h"

std::string NSBundle::infoValue(const std::string& key) {
    return findInfoValue(key).value_or("");
}

std::optional<std::string> NSBundle::findInfoValue(const std::string& key) {
    auto text = Files::read(Resources::pathFor("Info.json"));
    auto info = text ? Json::parse(*text) : std::nullopt;
    if (!info || !info->is_object() || !info->contains(key)) return std::nullopt;
    return Text::textOf((*info)[key]);
}
