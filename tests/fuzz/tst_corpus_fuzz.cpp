// Every input of the fuzz corpora, replayed through its harness: an input that once failed
// keeps being tried, and the properties the harnesses check hold on each.

#include "harnais.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace tirolan::fuzz;

namespace {
using Harnais = int (*)(const std::uint8_t *, std::size_t);

// Maps each corpus folder name under TIROLAN_CORPUS to the harness that replays it. rejoue_data
// stores only an index into this array for each row, and rejoue uses that index to find the
// function in the same run.
const std::pair<const char *, Harnais> kHarnais[] = {
    {"scanner", Scanner},
    {"import_eleves", ImportEleves},
    {"import_sts", ImportSts},
    {"configuration", Configuration},
    {"table_des_codes", TableDesCodes},
    {"fichiers_texte", FichiersTexte},
    {"import_archive", ImportArchive},
    {"comptes", Comptes},
};
} // namespace

class TestCorpusFuzz : public QObject {
    Q_OBJECT
private slots:
    void chaqueHarnaisASonCorpus();
    void rejoue_data();
    void rejoue();
};

// Fails with the harness name when its folder holds no regular file. Without this check, an entry
// added here without a corpus would pass by replaying nothing.
void TestCorpusFuzz::chaqueHarnaisASonCorpus()
{
    for (const auto &[nom, harnais] : kHarnais) {
        const QDir corpus(QStringLiteral(TIROLAN_CORPUS "/") + QLatin1String(nom));
        QVERIFY2(!corpus.entryList(QDir::Files).isEmpty(), nom);
    }
}

void TestCorpusFuzz::rejoue_data()
{
    QTest::addColumn<int>("harnais");
    QTest::addColumn<QString>("fichier");
    for (int h = 0; h < int(std::size(kHarnais)); ++h) {
        const QDir corpus(QStringLiteral(TIROLAN_CORPUS "/") + QLatin1String(kHarnais[h].first));
        for (const QString &f : corpus.entryList(QDir::Files, QDir::Name))
            QTest::addRow("%s/%s", kHarnais[h].first, qPrintable(f)) << h << corpus.filePath(f);
    }
}

// Reads the whole file and hands its bytes to the harness. A ProprieteFausse thrown by a failed
// check becomes a test failure carrying its message; any other exception is not caught here.
void TestCorpusFuzz::rejoue()
{
    QFETCH(int, harnais);
    QFETCH(QString, fichier);
    QFile f(fichier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    try {
        kHarnais[harnais].second(reinterpret_cast<const std::uint8_t *>(octets.constData()), size_t(octets.size()));
    } catch (const ProprieteFausse &e) {
        QFAIL(qPrintable(QStringLiteral("propriété fausse : ") + QString::fromUtf8(e.what())));
    }
}

QTEST_GUILESS_MAIN(TestCorpusFuzz)
#include "tst_corpus_fuzz.moc"
