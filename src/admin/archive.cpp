/*
 * Packs files into one archive and delivers its entries to a Sink. The archive holds a count, then
 * for each file the length of its name, the name in Windows-1250, the size and a zlib stream;
 * numbers take four bytes, lowest first. write checks the names before Writer creates the file.
 * read passes entries on as it goes, so a fault found late throws after earlier entries have
 * reached the sink. dataFileName and EntryNames turn entry names into file names that Windows can
 * hold apart.
 */
#include "admin/archive.h"

#include "base/error.h"
#include "core/messages.h"
#include "platform/file.h"
#include "store/code_page.h"

#include <zlib.h>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace ardeva::archive {

namespace {

constexpr qint64 kBuffer = 256 * 1024;

// The longest name, in UTF-8 bytes, that every file system of the workstations takes (255 is the
// bound of ext4 in bytes and of NTFS in UTF-16 units).
constexpr qsizetype kLongestName = 255;

// Names Windows keeps for its devices whatever the extension: "NUL.dbf" is the null device there.
bool isDeviceName(const QString& file) {
  // Only the part before the first dot counts, without spaces around it, so "aux .old.dbf" is a
  // device name too.
  QString base = file.section(u'.', 0, 0).trimmed().toUpper();
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (base == QLatin1String(device)) return true;
  // COM1 to COM9 and LPT1 to LPT9 match; COM0 and COM10 do not.
  return base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT")) && base[3] >= u'1' &&
         base[3] <= u'9';
}

const store::CodePage& ansi() {
  return store::CodePage::forLanguageDriver(store::CodePage::kWindows1250);
}

QByteArray int32(qint64 v) {
  QByteArray b(4, '\0');
  // 1000 is 0x3E8 and becomes the bytes E8 03 00 00.
  for (int i = 0; i < 4; ++i) b[i] = char((quint32(v) >> (8 * i)) & 0xFF);
  return b;
}

// Writes a new file: one of that name, or a link, makes it fail, so nothing is written through what
// another program put there. A file it made and did not finish goes with it.
class Writer {
 public:
  explicit Writer(const QString& path) : path_(path) {
    // When the open fails the constructor throws and the destructor does not run, so a file that
    // was already there is not removed.
    if (!file_.open(path, platform::File::Mode::CreateExclusive)) fail(file_.error());
    created_ = true;
  }
  ~Writer() {
    // Closed before the removal, since Windows as a rule does not delete a file that is still
    // open.
    file_.close();
    if (created_ && !finished_) platform::removeFile(path_, nullptr);
  }
  void put(const QByteArray& bytes) {
    if (!file_.writeAt(at_, bytes.constData(), bytes.size())) fail(file_.error());
    at_ += bytes.size();
  }
  void compress(const QString& source, qint64 size) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
      throw Error(QStringLiteral("Fisierul %1 nu poate fi citit: %2").arg(source, in.errorString()));
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) fail(QStringLiteral("compresia nu poate porni"));
    QByteArray input(kBuffer, '\0'), output(kBuffer, '\0');
    qint64 total = 0;
    int flush = Z_NO_FLUSH;
    do {
      qint64 got = in.read(input.data(), kBuffer);
      if (got < 0) {
        deflateEnd(&z);
        throw Error(QStringLiteral("Fisierul %1 nu poate fi citit: %2").arg(source, in.errorString()));
      }
      total += got;
      // An empty source passes here once with got at 0, and Z_FINISH still produces a complete
      // stream for it.
      flush = got == 0 || in.atEnd() ? Z_FINISH : Z_NO_FLUSH;
      z.next_in = reinterpret_cast<Bytef*>(input.data());
      z.avail_in = uInt(got);
      // A full output buffer may mean that deflate holds more, so it is called again; room left
      // over means that it has taken the whole input.
      do {
        z.next_out = reinterpret_cast<Bytef*>(output.data());
        z.avail_out = uInt(kBuffer);
        deflate(&z, flush);
        put(output.left(int(kBuffer - z.avail_out)));
      } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    // The size already stands in the archive before the stream, so a source that grew or shrank
    // meanwhile would contradict it, and inflateEntry would refuse the entry.
    if (total != size)
      throw Error(QStringLiteral("Fisierul %1 s-a schimbat in timpul salvarii.").arg(source));
  }
  // On the disk before it counts: it is to take the place of the copy before it.
  void finish() {
    if (!file_.flush()) fail(file_.error());
    file_.close();
    // Set last: an exception at any earlier step leaves it false, and the destructor then removes
    // the partial file.
    finished_ = true;
  }

 private:
  [[noreturn]] void fail(const QString& why) {
    throw Error(QStringLiteral("Arhiva %1 nu poate fi scrisa: %2").arg(path_, why));
  }
  QString path_;
  platform::File file_;
  qint64 at_ = 0;
  bool created_ = false;
  bool finished_ = false;
};

// The name as the archive stores it, or nothing when a character has no Windows-1250 byte.
std::optional<std::string> encodedName(const QString& name, char32_t* missing) {
  std::string encoded;
  QByteArray utf8 = name.toUtf8();
  if (!ansi().encode(std::string_view(utf8.constData(), size_t(utf8.size())), encoded, missing))
    return std::nullopt;
  return encoded;
}

class Reader {
 public:
  explicit Reader(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly))
      corrupt(QStringLiteral("nu poate fi deschisa (%1)").arg(file_.errorString()));
  }
  qint32 int32() {
    QByteArray b = file_.read(4);
    if (b.size() != 4) corrupt(QStringLiteral("se termina inainte de vreme"));
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) v |= quint32(quint8(b[i])) << (8 * i);
    // A set top bit gives a negative number, which read() refuses for the count, the name length
    // and the size.
    return qint32(v);
  }
  QByteArray bytes(qint64 n) {
    QByteArray b = file_.read(n);
    if (b.size() != n) corrupt(QStringLiteral("se termina inainte de vreme"));
    return b;
  }
  // Inflates one stream, delivering exactly `size` bytes, and stands right after its trailer.
  void inflateEntry(const QString& name, qint64 size, Sink& sink) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) corrupt(QStringLiteral("decompresia nu poate porni"));
    QByteArray input(kBuffer, '\0'), output(kBuffer, '\0');
    qint64 produced = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
      if (z.avail_in == 0) {
        qint64 got = file_.read(input.data(), kBuffer);
        // At the end of the file rc is still not Z_STREAM_END, so a truncated stream is reported
        // below as damaged.
        if (got <= 0) break;
        z.next_in = reinterpret_cast<Bytef*>(input.data());
        z.avail_in = uInt(got);
      }
      z.next_out = reinterpret_cast<Bytef*>(output.data());
      z.avail_out = uInt(kBuffer);
      rc = inflate(&z, Z_NO_FLUSH);
      if (rc != Z_OK && rc != Z_STREAM_END) break;
      qint64 n = kBuffer - z.avail_out;
      produced += n;
      // Tested before the sink gets the block, so it receives no more than the declared size, and
      // a stream that inflates far beyond it is given up at the first block over the limit.
      if (produced > size) break;
      sink.data(output.constData(), n);
    }
    // The last read may reach into the next entry. If a stream starts at 30 and takes 1000 bytes
    // of a full 262144-byte read, the file stands at 262174 with 261144 unread, and the seek below
    // returns to 1030.
    qint64 unread = z.avail_in;
    inflateEnd(&z);
    if (rc != Z_STREAM_END) corrupt(QStringLiteral("intrarea %1 este deteriorata sau incompleta").arg(name));
    if (produced != size)
      corrupt(
          QStringLiteral("intrarea %1 are %2 octeti, nu %3 cat declara").arg(name).arg(produced).arg(size));
    file_.seek(file_.pos() - unread);  // the next entry starts right after this stream's trailer
  }
  bool atEnd() const { return file_.atEnd(); }
  [[noreturn]] void corrupt(const QString& why) {
    throw Error(QStringLiteral("Arhiva %1 %2.").arg(file_.fileName(), why));
  }

 private:
  QFile file_;
};

}  // namespace

void write(const QString& archivePath, const std::vector<Source>& files, Progress* progress) {
  // Every name first: one the archive cannot hold stops before anything is written.
  std::vector<std::string> names;
  for (const Source& f : files) {
    if (QString fault = nameEncodingFault(f.name); !fault.isEmpty())
      throw Error(QStringLiteral("Fisierul %1 nu poate fi pus in arhiva: %2.").arg(f.name, fault));
    // The check above has just encoded the same name, so there is a value to take.
    names.push_back(*encodedName(f.name, nullptr));
  }
  Writer w(archivePath);
  w.put(int32(qint64(files.size())));
  if (progress) progress->setMaximum(int(files.size()));
  for (size_t i = 0; i < files.size(); ++i) {
    if (progress) progress->setPosition(int(i));
    const std::string& name = names[i];
    qint64 size = QFileInfo(files[i].path).size();
    // The size field is read back as a signed 32-bit number, so 2147483647 is the largest that
    // stays positive.
    if (size > 0x7FFFFFFF)
      throw Error(QStringLiteral("Fisierul %1 este prea mare pentru arhiva.").arg(files[i].path));
    w.put(int32(qint64(name.size())));
    w.put(QByteArray(name.data(), qsizetype(name.size())));
    w.put(int32(size));
    w.compress(files[i].path, size);
  }
  w.finish();
}

QString nameEncodingFault(const QString& name) {
  char32_t missing = 0;
  if (encodedName(name, &missing)) return {};
  return QStringLiteral("numele are caracterul \"%1\", care nu poate fi scris in arhiva")
      .arg(QString::fromUcs4(&missing, 1));
}

void read(const QString& archivePath, Sink& sink, Progress* progress) {
  Reader r(archivePath);
  qint32 count = r.int32();
  if (count < 0) r.corrupt(QStringLiteral("are un numar de fisiere negativ"));
  if (progress) progress->setMaximum(count);
  for (qint32 i = 0; i < count; ++i) {
    qint32 length = r.int32();
    // Checked before the name is read, so a damaged length does not ask for a huge block.
    if (length <= 0 || length > 4096) r.corrupt(QStringLiteral("are un nume de fisier nevalid"));
    QByteArray raw = r.bytes(length);
    std::string utf8;
    ansi().decode(raw.constData(), size_t(raw.size()), utf8);
    QString name = QString::fromStdString(utf8);
    qint32 size = r.int32();
    if (size < 0) r.corrupt(QStringLiteral("are o dimensiune negativa pentru %1").arg(name));
    if (progress) progress->setPosition(i + 1);
    sink.begin(name, size);
    r.inflateEntry(name, size, sink);
    // Reached only when the stream ended properly with exactly the declared size, so end() tells
    // the sink that the entry is whole.
    sink.end();
  }
  // By now the sink has had every entry, so a caller must not treat the content as accepted before
  // read() returns.
  if (!r.atEnd()) r.corrupt(QStringLiteral("are date dupa ultimul fisier"));
}

QString dataFileName(const QString& entryName) {
  // A name without the prefix becomes empty and is refused with the others. Separators, a colon,
  // "." and ".." are refused so that the result names a file directly in the folder it is joined
  // to.
  QString file =
      entryName.startsWith(kDataPrefix, Qt::CaseInsensitive) ? entryName.mid(kDataPrefix.size()) : QString();
  bool plain = !file.isEmpty() && file != u"." && file != u".." && !file.contains(u'\\') &&
               !file.contains(u'/') && !file.contains(u':');
  if (!plain)
    throw Error(QStringLiteral("Arhiva contine intrarea \"%1\", care nu este un fisier al bazei de date.")
                    .arg(shown(entryName)));
  QString fault = nameFault(file);
  if (!fault.isEmpty())
    throw Error(
        QStringLiteral("Arhiva contine intrarea \"%1\", al carei nume nu poate fi dat unui fisier: %2.")
            .arg(shown(entryName), fault));
  return file;
}

QString EntryNames::file(const QString& entryName) {
  QString file = dataFileName(entryName);
  // Names differing only in case share a key: "Rol.dbf" after "ROL.DBF" is refused. seen_ lasts
  // between calls, so one object has to be given the names of one archive.
  QString key = file.toCaseFolded();
  if (auto earlier = seen_.constFind(key); earlier != seen_.cend())
    throw Error(
        QStringLiteral("Arhiva contine intrarile \"%1\" si \"%2\", care pe Windows ar fi acelasi fisier.")
            .arg(shown(*earlier), shown(entryName)));
  seen_.insert(key, entryName);
  return file;
}

QString nameFault(const QString& file) {
  if (file.isEmpty()) return QStringLiteral("numele este gol");
  for (QChar c : file) {
    if (c.category() == QChar::Other_Control) return QStringLiteral("numele are un caracter de control");
    if (QStringView(u"<>:\"/\\|?*").contains(c))
      return QStringLiteral("numele are caracterul \"%1\", pe care Windows nu il primeste").arg(c);
  }
  // Windows drops a final dot or space: "A.dbf." would become another file's name.
  if (file.endsWith(u'.') || file.endsWith(u' '))
    return QStringLiteral("numele se termina cu punct sau spatiu");
  if (isDeviceName(file)) return QStringLiteral("numele este al unui dispozitiv Windows");
  // Bytes are counted, not characters: 128 letters ă take 256 bytes and are refused.
  if (file.toUtf8().size() > kLongestName)
    return QStringLiteral("numele are mai mult de %1 de octeti").arg(kLongestName);
  return {};
}

// Control characters are made visible for messages: a line feed appears as <0A>.
QString shown(const QString& name) {
  QString s;
  for (QChar c : name)
    s += c.category() == QChar::Other_Control
             ? QStringLiteral("<%1>").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper()
             : QString(c);
  return s;
}

}  // namespace ardeva::archive
