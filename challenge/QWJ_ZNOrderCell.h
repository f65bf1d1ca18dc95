#pragma once

#include "challenge/QWJ_OrderCell.h"

// A row of the group ranking: the pupil's papers, total score and total time.
class QWJ_ZNOrderCell : public QWJ_OrderCell {
  public:
    using QWJ_OrderCell::QWJ_OrderCell;

    const Outlets& outlets() override;

  protected:
    Fields fields() const override;
};
