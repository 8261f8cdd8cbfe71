#pragma once

#include "platform/export/exportformat.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ExportDialog;
}
class ExportSource;

// The export dialog: the user picks a format and a file (or the clipboard), header and footer
// lines, the export date and the column header, and starts the export. Long exports show their
// progress and can be stopped.
class ExportDialog : public QDialog
{
    Q_OBJECT
public:
    // folder: where the file dialog starts. The source must outlive the dialog.
    ExportDialog(const ExportSource &source, const QString &folder, QWidget *parent = nullptr);
    ~ExportDialog() override;

    void setFormat(ExportFormat format);
    ExportFormat format() const;
    void setFileName(const QString &path);
    QString fileName() const;
    // The settings as the dialog holds them; `base` gives what the dialog does not show
    // (formats, separators, alignments).
    ExportSettings settings(const ExportSettings &base) const;
    void setBaseSettings(const ExportSettings &base) { m_base = base; }

    // Runs the export as "&Exporteren" does; true when it was written. Messages go through
    // the report callback (the caller's message boxes).
    bool runExport();
    std::function<void(const QString &)> report;

private:
    void chooseFile();
    void formatChanged();

    const ExportSource &m_source;
    QString m_folder;
    std::unique_ptr<Ui::ExportDialog> ui;
    ExportSettings m_base;
};
