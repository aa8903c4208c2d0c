// SPDX-License-Identifier: MIT
// The PATH edits of the installers' helper: one entry added or taken away,
// every other character of the value kept, at any length, whatever the
// other entries look like (%VARIABLES%, quotes, empty entries, a trailing
// separator).

#include "PathList.h"

#include <QTest>

#include <string>

namespace {

std::wstring w(const QString &text)
{
    return text.toStdWString();
}

QString q(const std::wstring &text)
{
    return QString::fromStdWString(text);
}

const QString Ours = QStringLiteral("C:\\Program Files\\Validador\\cmd");

// A PATH of about `length` characters, of entries that look like those a
// real machine has, none of them ours.
QString longPath(int length)
{
    QString path = QStringLiteral("%SystemRoot%\\system32;%SystemRoot%;%USERPROFILE%\\bin");
    for (int i = 0; path.size() < length; ++i)
        path += QStringLiteral(";C:\\Tools\\Ferramenta %1\\bin").arg(i, 4, 10, QLatin1Char('0'));
    return path;
}

} // namespace

class TestPathList : public QObject {
    Q_OBJECT

private slots:
    void adding_data();
    void adding();
    void removing_data();
    void removing();
    void longPathComesBackWhole();
};

void TestPathList::adding_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << Ours;
    QTest::newRow("one entry") << "C:\\Windows" << "C:\\Windows;" + Ours;
    QTest::newRow("trailing separator") << "C:\\Windows;" << "C:\\Windows;" + Ours;
    QTest::newRow("variables kept unexpanded")
        << "%SystemRoot%\\system32;%JAVA_HOME%\\bin"
        << "%SystemRoot%\\system32;%JAVA_HOME%\\bin;" + Ours;
    QTest::newRow("there already") << "C:\\Windows;" + Ours << "C:\\Windows;" + Ours;
    QTest::newRow("there, other case")
        << "c:\\program files\\VALIDADOR\\CMD;C:\\Windows"
        << "c:\\program files\\VALIDADOR\\CMD;C:\\Windows";
    QTest::newRow("there, trailing backslash")
        << "C:\\Windows;" + Ours + "\\" << "C:\\Windows;" + Ours + "\\";
    QTest::newRow("there, quoted") << "\"" + Ours + "\";C:\\Windows"
                                   << "\"" + Ours + "\";C:\\Windows";
    QTest::newRow("a folder inside ours is another")
        << Ours + "\\sub" << Ours + "\\sub;" + Ours;
    QTest::newRow("a folder that starts like ours is another")
        << Ours + "2" << Ours + "2;" + Ours;
}

void TestPathList::adding()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(q(PathList::withEntry(w(path), w(Ours))), expected);
    QVERIFY(PathList::contains(w(expected), w(Ours)));
}

void TestPathList::removing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("alone") << Ours << QString();
    QTest::newRow("last") << "C:\\Windows;" + Ours << "C:\\Windows";
    QTest::newRow("first") << Ours + ";C:\\Windows" << "C:\\Windows";
    QTest::newRow("between") << "C:\\A;" + Ours + ";C:\\B" << "C:\\A;C:\\B";
    QTest::newRow("other case") << "C:\\A;c:\\PROGRAM FILES\\validador\\cmd\\;C:\\B"
                                << "C:\\A;C:\\B";
    QTest::newRow("twice") << Ours + ";C:\\A;" + Ours << "C:\\A";
    QTest::newRow("empty entries of others kept") << "C:\\A;;" + Ours + ";;C:\\B;"
                                                  << "C:\\A;;;C:\\B;";
    QTest::newRow("not there: unchanged") << "C:\\A; C:\\B ;%X%;" << "C:\\A; C:\\B ;%X%;";
    QTest::newRow("inside ours stays") << Ours + "\\sub;" + Ours << Ours + "\\sub";
    QTest::newRow("variables untouched")
        << "%SystemRoot%;" + Ours + ";%ProgramFiles%\\Validador\\cmd"
        << "%SystemRoot%;%ProgramFiles%\\Validador\\cmd";
}

void TestPathList::removing()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(q(PathList::withoutEntry(w(path), w(Ours))), expected);
    QVERIFY(!PathList::contains(w(expected), w(Ours)));
}

// Longer than any string of the installer's script language (1024) and than
// the 2047 characters that some tools cut a PATH to.
void TestPathList::longPathComesBackWhole()
{
    for (int length : {1023, 1024, 2048, 5000, 32000}) {
        const QString path = longPath(length);
        const std::wstring added = PathList::withEntry(w(path), w(Ours));
        QCOMPARE(q(added), path + ";" + Ours);
        QCOMPARE(q(PathList::withoutEntry(added, w(Ours))), path);
    }
}

QTEST_APPLESS_MAIN(TestPathList)
#include "tst_pathlist.moc"
