#pragma once

#include "challenge/QWJ_OrderCell.h"

// A row of the weekly star chart: papers, total score, total time and the star level.
class QWJ_XJOrderCell : public QWJ_OrderCell {
  public:
    using QWJ_OrderCell::QWJ_OrderCell;

    const Outlets& outlets() override;

  protected:
    Fields fields() const override;
};
