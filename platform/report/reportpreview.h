#pragma once

#include "platform/report/reportdocument.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class Report;

// The on-screen preview with its own Print button. printed() tells the caller whether the
// pages really reached a printer from here; closing without printing leaves it false.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    explicit ReportPreview(Report &report, QWidget *parent = nullptr);

    // Shows the preview modally and returns whether it was printed from there.
    static bool run(Report &report, QWidget *parent = nullptr);

    bool printed() const { return printed_; }
    int pageShown() const { return page_; }
    const ReportDocument &document() const { return document_; }
    QPushButton *printButton() const { return printButton_; }

    void showPage(int page);
    void setZoom(double zoom);

private:
    void print();

    Report &report_;
    ReportDocument document_;
    QScrollArea *scroll_ = nullptr;
    QLabel *pageView_ = nullptr;
    QLabel *pageLabel_ = nullptr;
    QLabel *status_ = nullptr;
    QPushButton *printButton_ = nullptr;
    int page_ = 1;
    double zoom_ = 1.0;
    bool printed_ = false;
};
