/*
 * Serves strings, icons, bitmaps and cursors from Qt resources below one current root: that of the
 * registered language module if there is one, else that of the chosen built-in set. The choice,
 * the module and the string map are one process-wide state behind a mutex. Changing the set or the
 * module empties the map, and the next string lookup reads it again from the new root. A module
 * replaces the built-in set as a whole: an id it lacks gives an empty result, not the built-in
 * entry.
 */
#include "platform/Resources.h"

#include <cstdio>
#include <map>
#include <mutex>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QResource>

#include "platform/LanguageId.h"
#include "platform/Paths.h"
#include "platform/ResourceTable.h"

// Initialisers generated for the two built-in sets (resources/CMakeLists.txt).
int qInitResources_tessavo_builtin();
int qInitResources_lumeno_builtin();

namespace {

const QString kLanguageRoot = QStringLiteral("/lan");

struct ResourceState {
    std::mutex mutex;
    ResourceSet builtin = ResourceSet::Editor;
    QString languageModule;  // file of the registered module; empty when none
    bool stringsLoaded = false;
    std::map<unsigned, std::string> strings;
};

ResourceState& State()
{
    static ResourceState state;
    return state;
}

void InitBuiltinResources()
{
    static std::once_flag once;
    // Threads that arrive together wait here until both sets are registered, so none looks up a
    // resource too early.
    std::call_once(once, [] {
        qInitResources_tessavo_builtin();
        qInitResources_lumeno_builtin();
    });
}

// Root of the current module, without trailing "/"; call with the mutex held.
QString CurrentRootLocked(const ResourceState& s)
{
    if (!s.languageModule.isEmpty())
        return QStringLiteral(":") + kLanguageRoot;
    return s.builtin == ResourceSet::Editor ? QStringLiteral(":/builtin/tessavo")
                                            : QStringLiteral(":/builtin/lumeno");
}

QString CurrentRoot()
{
    InitBuiltinResources();
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    return CurrentRootLocked(s);
}

void ResetStringsLocked(ResourceState& s)
{
    s.stringsLoaded = false;
    s.strings.clear();
}

}  // namespace

void SelectBuiltinResources(ResourceSet set)
{
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    // While a language module is loaded the new set is only remembered; it shows once the module
    // is gone.
    s.builtin = set;
    ResetStringsLocked(s);
}

ResourceSet BuiltinResources()
{
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    return s.builtin;
}

std::string LoadResString(unsigned id)
{
    InitBuiltinResources();
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.stringsLoaded) {
        // The mutex is already held and is not recursive, so this must be CurrentRootLocked;
        // CurrentRoot would lock it a second time.
        QFile file(CurrentRootLocked(s) + QStringLiteral("/strings.tsv"));
        if (file.open(QIODevice::ReadOnly))
            s.strings = ParseStringTable(file.readAll().toStdString());
        // Set even when the file could not be opened, so a missing table is not tried again at
        // each lookup until the next reset.
        s.stringsLoaded = true;
    }
    // Only the low 16 bits of the id count: 65537 finds the text of 1.
    auto it = s.strings.find(id % 65536u);
    return it == s.strings.end() ? std::string() : it->second;
}

std::string LoadResMessage(unsigned id, const char* fallback, std::initializer_list<std::string> arguments)
{
    std::string text = LoadResString(id);
    // An entry that exists but is empty also takes the fallback, which therefore must not be null.
    if (text.empty())
        text = fallback;
    std::size_t from = 0;
    for (const std::string& argument : arguments) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, argument);
        // The search goes on behind the inserted text, so a "%s" inside an argument stays: "Copy
        // %s to %s" with "a%s" and "b" gives "Copy a%s to b". Surplus arguments are dropped, and
        // surplus "%s" stay in the text.
        from = at + argument.size();
    }
    return text;
}

QString LoadResQString(unsigned id)
{
    return QString::fromLocal8Bit(LoadResString(id));
}

QString ResourcePicturePath(const char* kind, int id)
{
    const QString base = CurrentRoot() + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/')
                         + QString::number(id % 65536);
    // Cursors are taken from a PNG only, because LoadResCursor reads the hot spot from its text
    // chunk. Other pictures prefer the SVG when both exist.
    const bool cursor = qstrcmp(kind, "cursor") == 0;
    for (const char* ext : {".svg", ".png"}) {
        if (cursor && qstrcmp(ext, ".svg") == 0)
            continue;
        QString path = base + QLatin1String(ext);
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

QIcon LoadResIcon(int id)
{
    QString path = ResourcePicturePath("icon", id);
    return path.isEmpty() ? QIcon() : QIcon(path);
}

QPixmap LoadResBitmap(int id)
{
    QString path = ResourcePicturePath("bitmap", id);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

QCursor LoadResCursor(int id)
{
    QString path = ResourcePicturePath("cursor", id);
    QImage image(path);
    if (path.isEmpty() || image.isNull())
        return QCursor(Qt::ArrowCursor);
    // The hot spot is kept in the PNG's text chunk "hotspot" as "x,y"; top left otherwise.
    int hx = 0, hy = 0;
    const QStringList parts = image.text(QStringLiteral("hotspot")).split(QLatin1Char(','));
    if (parts.size() == 2) {
        // The spot is kept inside the picture: with a width of 32, an x of 40 becomes 31. A part
        // that is not a number counts as 0. The null check above ensures that width and height are
        // at least 1, as qBound needs.
        hx = qBound(0, parts[0].trimmed().toInt(), image.width() - 1);
        hy = qBound(0, parts[1].trimmed().toInt(), image.height() - 1);
    }
    return QCursor(QPixmap::fromImage(image), hx, hy);
}

unsigned short LanguageModuleId(unsigned short langId)
{
    if (langId == 1028 || langId == 4100 || langId == 5124)
        return 3076;
    return langId;
}

std::string LanguageModulePath(unsigned short langId)
{
    char name[16];
    // The name is the id in four hex digits: 1031 gives "0407.lan", while 1028 is first mapped to
    // 3076 and gives "0c04.lan".
    std::snprintf(name, sizeof name, "%04x.lan", unsigned(LanguageModuleId(langId)));
    return ProgramFolder() + "/lang/" + name;
}

bool LoadLanguageModule(const std::string& path)
{
    InitBuiltinResources();
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    // A path that is no file is refused before anything changes, so the module loaded so far stays
    // in use.
    if (!QFileInfo(file).isFile())
        return false;
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    // The old module goes first, since both would sit under the same root. If registering the new
    // one then fails, no module is left and the built-in set is current again.
    if (!s.languageModule.isEmpty())
        QResource::unregisterResource(s.languageModule, kLanguageRoot);
    s.languageModule.clear();
    ResetStringsLocked(s);
    if (!QResource::registerResource(file, kLanguageRoot))
        return false;
    // Kept because unregistering needs the same file name and root as registering.
    s.languageModule = file;
    return true;
}

bool LoadUserLanguageModule()
{
    unsigned short langId = UserDefaultLangId();
    // Without a language id the current module, if any, stays loaded.
    if (langId == 0)
        return false;
    return LoadLanguageModule(LanguageModulePath(langId));
}

void FreeLanguageModule()
{
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    // With no module the cached strings are the built-in ones already, so they are kept.
    if (s.languageModule.isEmpty())
        return;
    QResource::unregisterResource(s.languageModule, kLanguageRoot);
    s.languageModule.clear();
    ResetStringsLocked(s);
}

bool IsLanguageModuleLoaded()
{
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    return !s.languageModule.isEmpty();
}
