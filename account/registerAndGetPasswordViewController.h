#pragma once

#include <memory>
#include <string>

#include "account/GetAccountPasswordDelegate.h"
#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/net/HttpClient.h"
#include "platform/uikit/UIAlertViewDelegate.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"

class HttpTask;
struct HttpResponse;
class UITableView;
class UITextField;

// The lookup of the platform accounts bound to a mobile number: lists them, has a password
// sent by SMS, hands an account to a new sign-in screen, or offers a new account.
class registerAndGetPasswordViewController : public FLViewController,
                                             public GetAccountPasswordDelegate,
                                             public UIAlertViewDelegate::ClickedButton,
                                             public UITableViewDataSource::NumberOfRows,
                                             public UITableViewDataSource::CellForRow,
                                             public UITableViewDelegate::HeightForRow {
  public:
    registerAndGetPasswordViewController();

    static bool isMobileNumber(const std::string& text);

    const Outlets& outlets() override;
    void viewDidLoad() override;
    void touchesBegan(const UITouches& touches, const UIEvent* event) override;

    void ensureToGet(const id& sender);
    void backbtn(const id& sender);
    void LoadingDataAsynchronization();
    void removeDispelling();

    int numberOfRowsInSection(const std::shared_ptr<UITableView>& tableView, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) override;
    double heightForRowAtIndexPath(const std::shared_ptr<UITableView>& tableView,
                                   const NSIndexPath& indexPath) override;

    void getAccountPassword(int row) override;
    void LoginByUseingThisAccount(int row) override;
    void realTimeTransmissiondata(int row, int seconds) override;
    void clickedButtonAtIndex(const std::shared_ptr<UIAlertView>& alertView, int index) override;

    const json& dateList() const { return dateList_; }
    const std::shared_ptr<UITableView>& myTableView() const { return myTableView_; }

    // Outlets.
    std::shared_ptr<UITextField> phoneTextfield;
    std::shared_ptr<UIView> MiddleView;
    std::shared_ptr<UIView> BottomView;

  private:
    enum class Post { Lookup, Password };
    // Posts the fields; only the answer to the latest post of its kind is read.
    std::shared_ptr<HttpTask> send(Post kind, const HttpFields& fields);
    void answered(Post kind, const HttpResponse& response);
    void failed();
    void lookupAnswered(const json& answer, bool good);
    void passwordAnswered(bool good);
    void emptyList();

    HttpClient client_;
    std::shared_ptr<HttpTask> request;
    std::shared_ptr<HttpTask> getPasswordRequest;
    unsigned long sent_[2] = {0, 0};
    // The number the latest lookup was sent with: its rows belong to it.
    std::string lookupMobile_;
    std::shared_ptr<UITableView> myTableView_;
    json dateList_ = json::array();
    int TapIndexpath = 0;
};
