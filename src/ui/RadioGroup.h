#pragma once
// A radio group: a captioned box with its items in one column, sharing the room inside its frame
// evenly.

#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <vector>

namespace sorine::ui {

struct RadioGroup {
  QGroupBox* box = nullptr;
  std::vector<QRadioButton*> items;
};

RadioGroup makeRadioGroup(QWidget* parent, const QString& objectName, const QString& caption,
                          const QRect& geometry, const QStringList& items);

}  // namespace sorine::ui
