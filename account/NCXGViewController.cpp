/*
 * Edits a nickname and a mobile number, checks them, sends them to the service and copies accepted
 * values into the shared AppDelegate. userName_ and phoneNum_ are the values before the edit and
 * must be set before viewDidLoad() puts them into the fields. finishbuttonpressed() fills namestr
 * and phonenum, inputProblem() judges them, and loaded() uses them again when the answer arrives.
 */
#include "account/NCXGViewController.h"

#include "app/AppDelegate.h"
#include "platform/foundation/Text.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "service/Api.h"
#include "util/DictionaryUtility.h"
#include "util/MobileNumber.h"

namespace {

constexpr const char* kTag = "nickxg";
constexpr double kMessageOffset = 100;

void frame(const std::shared_ptr<UIView>& view) {
    // An outlet may be unset and the weakly held third view may be gone; such a view is left out.
    if (!view) return;
    ViewLayer& layer = view->layer();
    layer.masksToBounds = true;
    layer.cornerRadius = 5;
    layer.borderWidth = 1;
    layer.borderColor = UIColor::whiteColor();
}

std::string textOf(const std::shared_ptr<UITextField>& field) {
    return field ? field->text() : std::string();
}

}  // namespace

NCXGViewController::NCXGViewController() : FLViewController("NCXGViewController") {}

bool NCXGViewController::isMobileNumber(const std::string& text) {
    return MobileNumber::isMobileNumber(text);
}

const Outlets& NCXGViewController::outlets() {
    using T = NCXGViewController;
    static const Outlets table = {
        outlet("nicknametextfield", &T::nicknametextfield),
        outlet("phoneNumTextField", &T::phoneNumTextField),
        outlet("TopView", &T::TopView),
        outlet("SecondView", &T::SecondView),
        outlet("thirdView", &T::thirdView),
        outlet("cancelbutton", &T::cancelbutton),
        outlet("finishbutton", &T::finishbutton),
        action("finishbuttonpressed:", &T::finishbuttonpressed),
        action("cancelbuttonpressed:", &T::cancelbuttonpressed),
    };
    return table;
}

void NCXGViewController::viewDidLoad() {
    FLViewController::viewDidLoad();
    for (const auto& view :
         {std::shared_ptr<UIView>(cancelbutton), std::shared_ptr<UIView>(finishbutton), TopView,
          SecondView, thirdView.lock()})
        frame(view);
    if (nicknametextfield) nicknametextfield->setText(userName_);
    if (auto phone = phoneNumTextField.lock()) phone->setText(phoneNum_);
}

void NCXGViewController::touchesBegan(const UITouches&, const UIEvent*) {
    endEditing();
}

void NCXGViewController::endEditing() {
    if (nicknametextfield) nicknametextfield->resignFirstResponder();
    if (auto phone = phoneNumTextField.lock()) phone->resignFirstResponder();
}

std::string NCXGViewController::inputProblem() const {
    // The order decides which message appears when several checks fail. A nickname of spaces alone
    // counts as empty, since namestr has had its spaces removed.
    if (namestr.empty()) return "输入内容为空";
    if (phonenum.empty()) return "请输入手机号码";
    if (!isMobileNumber(phonenum)) return "输入的手机号码无效，请重新输入";
    // Refused only if both values are unchanged; a new number with the old nickname may be sent.
    if (textOf(nicknametextfield) == userName_ && phonenum == phoneNum_)
        return "资料未做任何修改，请修改资料！";
    return "";
}

void NCXGViewController::finishbuttonpressed(const id&) {
    endEditing();
    // Both members must be filled before inputProblem(), which reads them.
    namestr = Text::removingSpaces(textOf(nicknametextfield));
    phonenum = textOf(phoneNumTextField.lock());
    const std::string problem = inputProblem();
    if (!problem.empty()) {
        showMessage(problem, kMessageOffset);
        return;
    }
    Api::init(self<NCXGViewController>(), kTag)
        ->nicknameModify(textOf(nicknametextfield), phonenum);
}

void NCXGViewController::loaded(const json& payload, const std::string&) {
    if (textForKey(payload, "result") != "ok") return;
    showMessage("修改资料成功", kMessageOffset);
    // The fields can be emptied here because the session below takes its values from namestr and
    // phonenum.
    if (nicknametextfield) nicknametextfield->setText("");
    if (auto phone = phoneNumTextField.lock()) phone->setText("");
    auto app = AppDelegate::shared();
    app->setIsModifyNickName(true);
    app->setNickname(namestr);
    app->setPhoneNum(phonenum);
    // Leaves the screen the same way as the cancel button; the sender is not used.
    cancelbuttonpressed(nullptr);
}

void NCXGViewController::error(const std::string& message) {
    closeLoding();
    showMessage(message, kMessageOffset);
}

void NCXGViewController::cancelbuttonpressed(const id&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
