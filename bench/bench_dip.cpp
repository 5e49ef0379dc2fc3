// What the dip box's answer costs: from the typed height to its words (the litres, %
// full, the room left and the room to the safe fill), for each kind of end, level and
// tilted, at readings across the tank. The target is 20 µs.
#include "dipreading.h"
#include "localenumbers.h"
#include "tankinputs.h"

#include <QTest>

using namespace vorla;

class BenchDip : public QObject
{
    Q_OBJECT

private slots:
    void answer_data();
    void answer();
};

void BenchDip::answer_data()
{
    QTest::addColumn<int>("ends");
    QTest::addColumn<double>("fall");

    for (const EndStyleInfo &style : endStyles()) {
        for (const double fall : {0.0, 15.0}) {
            const QString name = QString("%1, %2").arg(style.option, fall == 0 ? "level" : "falling 15 cm");
            QTest::newRow(qPrintable(name)) << int(style.style) << fall;
        }
    }
}

void BenchDip::answer()
{
    QFETCH(int, ends);
    QFETCH(double, fall);
    TankInputs inputs;
    inputs.length = 300;
    inputs.radius = 60;
    inputs.ends = EndStyle(ends);
    inputs.endDepth = 30;
    inputs.crownRadius = 120;
    inputs.knuckleRadius = 12;
    inputs.tilt = fall;
    inputs.dipAt = 40;
    const TankModel tank = buildTank(inputs);
    const LocaleNumbers numbers{QLocale("id_ID")};
    const QStringList typed = {"0", "3,5", "17,25", "60", "83,4", "110", "119,9", "120"};
    int next = 0;
    QString answer;
    QBENCHMARK {
        const double height = readDipHeight(typed[next], tank, numbers);
        answer = dipAnswer(readDip(tank, inputs.safeFill, height), numbers);
        next = (next + 1) % typed.size();
    }
    QVERIFY(answer.contains(" L; "));
}

QTEST_GUILESS_MAIN(BenchDip)
#include "bench_dip.moc"
