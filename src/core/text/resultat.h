#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace tirolan {

// Why something could not be done, in the French words the user reads.
struct Echec {
    QString raison;
};

// The outcome of an operation that can fail: its value, or the reason it failed. A failure
// always travels with its reason, so that every command can pass it on to the user.
template <typename T = void>
class Resultat {
public:
    Resultat(T valeur)
        : m_etat(std::in_place_index<0>, std::move(valeur))
    {
    }
    Resultat(Echec echec)
        : m_etat(std::in_place_index<1>, std::move(echec))
    {
    }

    bool ok() const { return m_etat.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T &valeur() const { return std::get<0>(m_etat); }
    T &valeur() { return std::get<0>(m_etat); }
    // Empty for a success.
    QString raison() const { return ok() ? QString() : std::get<1>(m_etat).raison; }

private:
    std::variant<T, Echec> m_etat;
};

template <>
class Resultat<void> {
public:
    Resultat() = default;
    Resultat(Echec echec)
        : m_raison(std::move(echec.raison))
        , m_echec(true)
    {
    }

    bool ok() const { return !m_echec; }
    explicit operator bool() const { return ok(); }
    // Empty for a success.
    const QString &raison() const { return m_raison; }

private:
    QString m_raison;
    bool m_echec = false;
};

} // namespace tirolan
