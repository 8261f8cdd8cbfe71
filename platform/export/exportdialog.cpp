/*
 * Lets the user pick an export format, a target file or the clipboard, header and footer lines and
 * a date, then runs the export over an ExportSource. The combo box index is used as the
 * ExportFormat value, so the combo box and the format table must keep the enum's order.
 * formatChanged keeps the file controls and the file's extension matching the format. runExport
 * merges the dialog's fields into the base settings, adds a cancellable progress dialog for large
 * sources and hands everything to exportToBytes or exportToFile.
 */
#include "platform/export/exportdialog.h"

#include "platform/export/exportsource.h"
#include "platform/export/exportwriter.h"

#include "ui_exportdialog.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QUrl>

namespace {
// Sources with more rows than this get a progress dialog; smaller ones export without one.
constexpr int RowsBeforeProgress = 2000;
}

ExportDialog::ExportDialog(const ExportSource &source, const QString &folder, QWidget *parent)
    : QDialog(parent)
    , m_source(source)
    , m_folder(folder)
    , ui(std::make_unique<Ui::ExportDialog>())
{
    ui->setupUi(this);
    for (int i = 0; i < ExportFormatCount; ++i)
        ui->cbFormaat->addItem(exportFormatName(exportFormatAt(i)));
    ui->EdDatum->setFieldName(QStringLiteral("Datum"));
    ui->EdDatum->setDate(QDate::currentDate());
    // setFormat calls formatChanged itself, and the combo box signal is not connected yet, so the
    // file controls are set for Excel once here.
    setFormat(ExportFormat::Excel);
    // Messages default to an information box titled like the dialog; a caller may replace report
    // after construction.
    report = [this](const QString &text) { QMessageBox::information(this, windowTitle(), text); };
    connect(ui->btBladeren, &QToolButton::clicked, this, &ExportDialog::chooseFile);
    connect(ui->cbFormaat, &QComboBox::currentIndexChanged, this, &ExportDialog::formatChanged);
    connect(ui->btExporteren, &QPushButton::clicked, this, [this] {
        if (runExport())
            accept();
    });
}

ExportDialog::~ExportDialog() = default;

void ExportDialog::setFormat(ExportFormat format)
{
    ui->cbFormaat->setCurrentIndex(static_cast<int>(format));
    formatChanged();
}

ExportFormat ExportDialog::format() const
{
    return exportFormatAt(ui->cbFormaat->currentIndex());
}

void ExportDialog::setFileName(const QString &path)
{
    ui->EdBestand->setText(path);
}

QString ExportDialog::fileName() const
{
    return ui->EdBestand->text().trimmed();
}

void ExportDialog::formatChanged()
{
    const bool toFile = format() != ExportFormat::Clipboard;
    ui->EdBestand->setEnabled(toFile);
    ui->btBladeren->setEnabled(toFile);
    ui->cbDirectBekijken->setEnabled(toFile);
    // A chosen file follows the format's extension.
    const QString path = fileName();
    // Only a path already typed is rewritten: switching from CSV to HTML turns /x/lijst.csv into
    // /x/lijst.html, and completeBaseName drops only the last suffix, so a.b.csv becomes a.b.html.
    if (toFile && !path.isEmpty()) {
        const QFileInfo info(path);
        ui->EdBestand->setText(
            info.dir().filePath(info.completeBaseName() + exportFormatExtension(format())));
    }
}

void ExportDialog::chooseFile()
{
    const QString ext = exportFormatExtension(format());
    // The save dialog opens at the typed path, or at the given folder when no path is typed.
    const QString startPath = fileName().isEmpty() ? m_folder : fileName();
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Opslaan"), startPath,
                                                exportFormatName(format()) + QStringLiteral(" (*") +
                                                    ext + QLatin1Char(')'));
    if (path.isEmpty())
        return;
    // The extension is added only when it is missing; the case-insensitive check keeps LIJST.CSV
    // as it is.
    if (!path.endsWith(ext, Qt::CaseInsensitive))
        path += ext;
    ui->EdBestand->setText(path);
}

ExportSettings ExportDialog::settings(const ExportSettings &base) const
{
    ExportSettings s = base;
    auto lines = [](const QString &text) {
        // An empty memo gives no lines; splitting an empty text would give one empty line.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    };
    s.headerLines = lines(ui->MemoKop->toPlainText());
    s.footerLines = lines(ui->MemoVoet->toPlainText());
    s.exportDate = ui->cbDatum->isChecked();
    s.date = ui->EdDatum->date();
    s.columnHeader = ui->cbKolomkoppen->isChecked();
    return s;
}

bool ExportDialog::runExport()
{
    if (ui->cbDatum->isChecked()) {
        // refusal() gives the date field's reason for rejecting its value, or an empty string when
        // it accepts it. The check runs only when the date line is wanted.
        if (const QString waarom = ui->EdDatum->refusal(); !waarom.isEmpty()) {
            report(waarom);
            ui->EdDatum->setFocus();
            return false;
        }
    }
    ExportSettings s = settings(m_base);
    std::unique_ptr<QProgressDialog> progress;
    if (m_source.rowCount() > RowsBeforeProgress) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("Exporteren..."),
                                                     QStringLiteral("&Annuleren"), 0,
                                                     m_source.rowCount(), this);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(300);
        // The lambda keeps a raw pointer to the progress dialog, which ends with this call just as
        // s does. processEvents lets Cancel be clicked mid-export; answering false stops the
        // writer.
        s.progress = [p = progress.get()](int done, int) {
            p->setValue(done);
            QCoreApplication::processEvents();
            return !p->wasCanceled();
        };
    }

    if (format() == ExportFormat::Clipboard) {
        QByteArray text;
        const ExportResult r = exportToBytes(m_source, ExportFormat::Clipboard, s, text);
        // A stopped or failed clipboard export returns without a message and leaves the clipboard
        // unchanged.
        if (!r.ok)
            return false;
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        report(QStringLiteral("Data staat op het klembord"));
        return true;
    }

    // With no file typed the save dialog opens; cancelling it leaves the name empty and ends here
    // without a message.
    if (fileName().isEmpty())
        chooseFile();
    const QString path = fileName();
    if (path.isEmpty())
        return false;
    const ExportResult r = exportToFile(m_source, format(), path, s);
    // A stop from the progress dialog ends quietly; only a failure is reported with the path and
    // error text.
    if (r.cancelled)
        return false;
    if (!r.ok) {
        report(QStringLiteral("Exporteren naar %1 is mislukt:\n\r%2").arg(path, r.error));
        return false;
    }
    if (ui->cbDirectBekijken->isChecked())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return true;
}
