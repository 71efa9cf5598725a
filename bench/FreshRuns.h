#pragma once

// What the benchmarks of a first use share: samples each taken in a process of its own, and their median.
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <vector>

// The middle sample; of an even number of them, the mean of the middle two; 0 without samples.
inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const size_t half = samples.size() / 2;
    return samples.size() % 2 ? samples[half] : (samples[half - 1] + samples[half]) / 2;
}

// Starts this program `runs` times with `arguments`, one after the other, each a fresh process, so that
// every sample is a first use. Each run prints its figures on one line, separated by blanks; the result
// holds, for each figure, its samples from all runs. Empty when a run failed or printed another number of
// figures than `figures`; what it wrote to its error output is passed on.
inline std::vector<std::vector<double>> FreshRuns(const QStringList& arguments, int runs, int figures) {
    std::vector<std::vector<double>> samples(figures);
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        child.waitForFinished(60000);
        const QByteArray printed = child.readAllStandardOutput().simplified();
        const QList<QByteArray> line = printed.split(' ');
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || printed.isEmpty() ||
            line.size() != figures)
            return {};
        for (int f = 0; f < figures; ++f)
            samples[f].push_back(line[f].toDouble());
    }
    return samples;
}
