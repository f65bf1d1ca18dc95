#include "question/QuestionPage.h"

#include "question/TopicViewController.h"

std::shared_ptr<TopicViewController> QuestionPage::testScreen() const {
    return std::dynamic_pointer_cast<TopicViewController>(parentViewCtrl.lock());
}
