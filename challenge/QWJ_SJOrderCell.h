#pragma once

#include "challenge/QWJ_OrderCell.h"

// A row of the ranking of one paper: the pupil's score and time.
class QWJ_SJOrderCell : public QWJ_OrderCell {
  public:
    using QWJ_OrderCell::QWJ_OrderCell;

  protected:
    Fields fields() const override;
};
