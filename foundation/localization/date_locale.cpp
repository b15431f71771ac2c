/*
 * Fills the Russian and English month, weekday and AM/PM names used to format dates.
 */
#include "foundation/localization/date_locale.h"

RusDateLocale::RusDateLocale() {
    // Months go January to December, twelve entries by index.
    shortMonths = {"Янв", "Фев", "Мар", "Апр", "Май", "Июн", "Июл", "Авг", "Сен", "Окт", "Ноя", "Дек"};
    // These are genitive forms, as in "5 Января", to follow a day number.
    longMonths = {"Января", "Февраля", "Марта", "Апреля", "Мая", "Июня",
                  "Июля", "Августа", "Сентября", "Октября", "Ноября", "Декабря"};
    // Weekdays start at Monday, seven entries.
    shortWeekdays = {"Пон", "Вто", "Сре", "Чет", "Пят", "Суб", "Вос"};
    // These are also genitive forms, not the nominative day names.
    longWeekdays = {"Понедельника", "Вторника", "Среды", "Четверга", "Пятницы", "Субботы", "Воскресения"};
    // The Russian locale keeps the Latin AM and PM markers.
    am = QStringLiteral("AM");
    pm = QStringLiteral("PM");
}

EngDateLocale::EngDateLocale() {
    shortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    longMonths = {"January", "February", "March", "April", "May", "June",
                  "July", "August", "September", "October", "November", "December"};
    shortWeekdays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    longWeekdays = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    am = QStringLiteral("AM");
    pm = QStringLiteral("PM");
}
