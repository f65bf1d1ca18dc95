// A service answer on its way from the network thread to a screen: decoded from its charset,
// parsed, delivered by Api to a requester that reads it as the test screen reads a paper.
#include <memory>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "platform/net/CharsetDecoder.h"
#include "question/Topic.h"
#include "service/Api.h"
#include "util/DictionaryUtility.h"

namespace {

const char* const kTags[] = {"", "studeid", "paper", "areaQuery", "login"};

// Reads the payload as the screens do: null-safe lookups, the paper's questions as topics.
class Reader : public ApiDelegate, public ApiErrorDelegate {
  public:
    void loaded(const json& payload, const std::string&) override {
        for (const char* key : {"EQLIST", "list", "RESULT", "user"}) {
            const json* list = objectForKeyNotNull(payload, key);
            if (!list || !list->is_array()) continue;
            for (const auto& record : *list) {
                Topic topic;
                topic.loadWithDictionary(record);
                topic.correctAnswer();
                topic.isCorrect("A,C");
                topic.isCorrectForFill("x", 0);
                Text::textOf(record);
            }
        }
        Text::intValue(payload);
    }
    void error(const std::string& message) override { Text::length(message); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const std::string tag = kTags[input.byte() % std::size(kTags)];
    const std::string contentType = input.text();
    const std::string body = CharsetDecoder::decode(input.rest(), contentType);
    std::shared_ptr<json> parsed;
    if (auto value = Json::parse(body)) parsed = std::make_shared<json>(std::move(*value));
    Api::init(std::make_shared<Reader>(), tag)->callback(parsed);
    return 0;
}
