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
    ui->EdDatum->setDate(QDate::currentDate());
    setFormat(ExportFormat::Excel);
    report = [this](const QString &tekst) { QMessageBox::information(this, windowTitle(), tekst); };
    connect(ui->btBladeren, &QToolButton::clicked, this, &ExportDialog::kiesBestand);
    connect(ui->cbFormaat, &QComboBox::currentIndexChanged, this, &ExportDialog::formaatGewijzigd);
    connect(ui->btExporteren, &QPushButton::clicked, this, [this] {
        if (exporteer())
            accept();
    });
}

ExportDialog::~ExportDialog() = default;

void ExportDialog::setFormat(ExportFormat format)
{
    ui->cbFormaat->setCurrentIndex(static_cast<int>(format));
    formaatGewijzigd();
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

void ExportDialog::formaatGewijzigd()
{
    const bool bestand = format() != ExportFormat::Clipboard;
    ui->EdBestand->setEnabled(bestand);
    ui->btBladeren->setEnabled(bestand);
    ui->cbDirectBekijken->setEnabled(bestand);
    // A chosen file follows the format's extension.
    const QString naam = fileName();
    if (bestand && !naam.isEmpty()) {
        const QFileInfo info(naam);
        ui->EdBestand->setText(
            info.dir().filePath(info.completeBaseName() + exportFormatExtension(format())));
    }
}

void ExportDialog::kiesBestand()
{
    const QString ext = exportFormatExtension(format());
    const QString start = fileName().isEmpty() ? m_folder : fileName();
    QString naam = QFileDialog::getSaveFileName(this, QStringLiteral("Opslaan"), start,
                                                exportFormatName(format()) + QStringLiteral(" (*") +
                                                    ext + QLatin1Char(')'));
    if (naam.isEmpty())
        return;
    if (!naam.endsWith(ext, Qt::CaseInsensitive))
        naam += ext;
    ui->EdBestand->setText(naam);
}

ExportSettings ExportDialog::settings(const ExportSettings &base) const
{
    ExportSettings s = base;
    auto regels = [](const QString &tekst) {
        return tekst.isEmpty() ? QStringList() : tekst.split(QLatin1Char('\n'));
    };
    s.headerLines = regels(ui->MemoKop->toPlainText());
    s.footerLines = regels(ui->MemoVoet->toPlainText());
    s.exportDate = ui->cbDatum->isChecked();
    s.date = ui->EdDatum->date();
    s.columnHeader = ui->cbKolomkoppen->isChecked();
    return s;
}

bool ExportDialog::exporteer()
{
    ExportSettings s = settings(m_base);
    std::unique_ptr<QProgressDialog> voortgang;
    if (m_source.rowCount() > RowsBeforeProgress) {
        voortgang = std::make_unique<QProgressDialog>(QStringLiteral("Exporteren..."),
                                                      QStringLiteral("&Annuleren"), 0,
                                                      m_source.rowCount(), this);
        voortgang->setWindowModality(Qt::WindowModal);
        voortgang->setMinimumDuration(300);
        s.progress = [p = voortgang.get()](int done, int) {
            p->setValue(done);
            QCoreApplication::processEvents();
            return !p->wasCanceled();
        };
    }

    if (format() == ExportFormat::Clipboard) {
        QByteArray tekst;
        const ExportResult r = exportToBytes(m_source, ExportFormat::Clipboard, s, tekst);
        if (!r.ok)
            return false;
        QGuiApplication::clipboard()->setText(QString::fromUtf8(tekst));
        report(QStringLiteral("Data staat op het klembord"));
        return true;
    }

    if (fileName().isEmpty())
        kiesBestand();
    const QString naam = fileName();
    if (naam.isEmpty())
        return false;
    const ExportResult r = exportToFile(m_source, format(), naam, s);
    if (r.cancelled)
        return false;
    if (!r.ok) {
        report(QStringLiteral("Exporteren naar %1 is mislukt:\n\r%2").arg(naam, r.error));
        return false;
    }
    if (ui->cbDirectBekijken->isChecked())
        QDesktopServices::openUrl(QUrl::fromLocalFile(naam));
    return true;
}
