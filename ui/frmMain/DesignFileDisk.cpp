#include "frmMain/DesignFileDisk.h"

#include "common/ZendriloSettings.h"

#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const kRecentKey = "archivos/recientes";
const char* const kFolderKey = "archivos/carpeta";

[[noreturn]] void fail(const QString& reason) { throw core::DesignFileError(reason.toStdString()); }

QString withDetail(const char* reason, const QString& detail)
{
    return detail.isEmpty() ? QString::fromUtf8(reason) : QStringLiteral("%1 (%2)").arg(QString::fromUtf8(reason), detail);
}

}  // namespace

core::DesignDocument LoadDesignFile(const QString& path, const core::NumberFormat& format)
{
    const QFileInfo info(path);
    if (!info.exists())
        fail(QStringLiteral("el archivo no existe"));
    if (!info.isFile())
        fail(QStringLiteral("no es un archivo"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(withDetail("no se puede leer", file.errorString()));
    // One byte past the limit is enough for the reader to refuse the size.
    const QByteArray bytes = file.read(static_cast<qint64>(core::kDesignFileMaxBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        fail(withDetail("no se puede leer", file.errorString()));
    return core::ReadDesignFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), format);
}

void SaveDesignFile(const QString& path, const core::DesignDocument& design, const core::NumberFormat& format)
{
    const std::string text = core::WriteDesignFile(design, format);
    const std::string problem = core::WriteWholeFile(QFile::encodeName(path).toStdString(), text);
    if (!problem.empty())
        fail(withDetail("no se puede escribir", QString::fromStdString(problem)));
}

QString WithDesignExtension(const QString& path)
{
    if (path.endsWith(QStringLiteral(".zendrilo"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".zendrilo");
}

QStringList RecentDesignFiles::List()
{
    QStringList files = ZendriloSettings().value(kRecentKey).toStringList();
    files.removeAll(QString());
    return files.mid(0, kMaxFiles);
}

void RecentDesignFiles::Add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = List();
    files.removeAll(absolute);
    files.prepend(absolute);
    QSettings kept = ZendriloSettings();
    kept.setValue(kRecentKey, files.mid(0, kMaxFiles));
    kept.setValue(kFolderKey, QFileInfo(absolute).absolutePath());
}

void RecentDesignFiles::Remove(const QString& path)
{
    QStringList files = List();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    files.removeAll(path);
    ZendriloSettings().setValue(kRecentKey, files);
}

QString RecentDesignFiles::LastFolder()
{
    const QString folder = ZendriloSettings().value(kFolderKey).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}
