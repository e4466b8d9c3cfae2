/*
 * Builds a grid with one column per log and one row per switch, and keeps it in step with the
 * model. User edits reach the model at once through the widgets' signals, while fill() carries the
 * model's values the other way. applyPage() hands over the period texts once more and lets the
 * model check and store everything.
 */
#include "app/settings/LogsPage.h"

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>

namespace korv {

DotLeaderLabel::DotLeaderLabel(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

bool DotLeaderLabel::fitsOneLine() const {
    const QFontMetrics m = fontMetrics();
    // Measured with two dots added, so a caption that would only just fit without them already
    // goes the wrapping way.
    return m.horizontalAdvance(text() + QStringLiteral("..")) <= contentsRect().width();
}

void DotLeaderLabel::paintEvent(QPaintEvent* e) {
    if (!fitsOneLine()) {
        QLabel::paintEvent(e);
        return;
    }
    // From here the text is drawn by hand, so the label's own alignment and word wrap play no
    // part.
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics m = fontMetrics();
    const QString dot = QStringLiteral(".");
    QString shown = text();
    // Adds a dot as long as one more still fits: with dots 3 pixels wide and 10 pixels left, three
    // are added.
    while (m.horizontalAdvance(shown + dot) <= contentsRect().width())
        shown += dot;
    p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

LogsPage::LogsPage(std::unique_ptr<LogsPageModel> model, QWidget* parent)
    : SettingsPage(SettingsSheet::Logs, str::PageTitleLogs, parent), model_(std::move(model)) {
    setObjectName(QStringLiteral("pageLogs"));
    auto* grid = new QGridLayout;
    // Narrow columns leave the captions room on a 240-pixel screen: each as wide as its
    // header, the period boxes showing three digits (longer periods scroll inside the box).
    grid->setHorizontalSpacing(2);
    grid->setColumnStretch(0, 1);
    for (int log = 0; log < kLogs; ++log) {
        // Logs count from 0 in the arrays but from 1 in object names and grid columns, because
        // column 0 belongs to the captions.
        headers_[log] = pagewidgets::named<QLabel>(this, QStringLiteral("log%1Header").arg(log + 1));
        headers_[log]->setAlignment(Qt::AlignCenter);
        grid->addWidget(headers_[log], 0, log + 1);
    }
    frequencyLabel_ = pagewidgets::wrappingLabel(this, QStringLiteral("frequencyLabel"));
    grid->addWidget(frequencyLabel_, 1, 0, 1, kLogs + 1);
    for (int log = 0; log < kLogs; ++log) {
        QLineEdit* edit = pagewidgets::named<QLineEdit>(this, QStringLiteral("log%1Period").arg(log + 1));
        // The validator is a child of its field and goes with it. It only limits typing: an empty
        // field is still possible, so the model checks again on accept().
        edit->setValidator(new QIntValidator(0, LogsPageModel::kLongestPeriod, edit));
        // Seven characters are just enough for the longest period, 1000000.
        edit->setMaxLength(7);
        edit->setTextMargins(0, 0, 0, 0);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 8);
        pagewidgets::askInputPanel(edit);
        // textEdited comes from user edits only, so the setText() in fill() does not write back to
        // the model.
        connect(edit, &QLineEdit::textEdited, this, [this, log](const QString& t) { model_->setPeriodText(log, t); });
        periods_[log] = edit;
        grid->addWidget(edit, 2, log + 1, Qt::AlignCenter);
    }
    for (int row = 0; row < kColumns; ++row) {
        rowLabels_[row] = new DotLeaderLabel(this);
        rowLabels_[row]->setObjectName(QStringLiteral("row%1Label").arg(row));
        // Grid rows 0 to 2 hold the headers, the frequency caption and the periods, so switch row
        // 0 lands in grid row 3.
        grid->addWidget(rowLabels_[row], row + 3, 0);
        for (int log = 0; log < kLogs; ++log) {
            auto* box = pagewidgets::named<QCheckBox>(this, QStringLiteral("log%1Row%2").arg(log + 1).arg(row));
            // The row number is used directly as the enum value, so the rows stand in the order of
            // LogsPageModel::Column.
            const auto column = static_cast<LogsPageModel::Column>(row);
            // toggled also fires when fill() sets a box; the model then receives the value it has
            // just given out.
            connect(box, &QCheckBox::toggled, this, [this, log, column](bool on) { model_->setColumn(log, column, on); });
            boxes_[row][log] = box;
            grid->addWidget(box, row + 3, log + 1, Qt::AlignCenter);
        }
    }
    body()->addLayout(grid);
    body()->addStretch(1);
}

void LogsPage::setTexts() {
    for (int log = 0; log < kLogs; ++log)
        headers_[log]->setText(StringCatalogue::text(str::LogsColumnHeader).arg(log + 1));
    frequencyLabel_->setText(StringCatalogue::text(str::LogsFrequency));
    for (int row = 0; row < kColumns; ++row)
        rowLabels_[row]->setText(StringCatalogue::text(LogsPageModel::labelId(static_cast<LogsPageModel::Column>(row))));
}

void LogsPage::fill() {
    // Copies the logs afresh, which drops edits that were not accepted.
    model_->show();
    for (int log = 0; log < kLogs; ++log) {
        periods_[log]->setText(model_->periodText(log));
        for (int row = 0; row < kColumns; ++row)
            boxes_[row][log]->setChecked(model_->column(log, static_cast<LogsPageModel::Column>(row)));
    }
}

bool LogsPage::applyPage() {
    // Takes the texts from the fields again, which also covers text that got there without a
    // textEdited signal.
    for (int log = 0; log < kLogs; ++log)
        model_->setPeriodText(log, periods_[log]->text());
    const int refused = model_->accept();
    if (refused < 0)
        return true;
    // The model has stored nothing at this point. The refused field is selected whole, so typing
    // replaces the bad entry.
    periods_[refused]->setFocus();
    periods_[refused]->selectAll();
    return false;
}

} // namespace korv
