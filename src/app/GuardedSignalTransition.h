// A signal transition that fires only while its guard holds, for transitions that must not react to a
// console drop while the connection works offline.
#pragma once

#include <QSignalTransition>
#include <QString>

#include <functional>
#include <utility>

class cGuardedSignalTransition : public QSignalTransition
{
    Q_OBJECT

public:
    using tGuard = std::function<bool()>;

    // Built on the source state, which owns it.
    template <typename Func>
    cGuardedSignalTransition(const typename QtPrivate::FunctionPointer<Func>::Object* sender, Func signal,
                             QState* source, QAbstractState* target, tGuard guard, QString name)
        : QSignalTransition(sender, signal, source), mGuard(std::move(guard)), mName(std::move(name))
    {
        setTargetState(target);
    }

    QString Name() const { return mName; }

protected:
    bool eventTest(QEvent* event) override;

private:
    tGuard mGuard;
    QString mName;
};
