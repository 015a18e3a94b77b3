"""Uses a served database as SQLAlchemy does, over both of its drivers: client.py DRIVER PORT USER PASSWORD.

Prints a line for each thing tried, and a line beginning with "wrong" for each value that came back as another.
"""
import datetime
import decimal
import sys
import urllib.parse

import sqlalchemy as sa
from sqlalchemy.orm import Session, declarative_base, relationship

driver, port, user, password = sys.argv[1:]
if driver == "pyodbc":
    words = f"Driver=FreeTDS;Server=127.0.0.1;Port={port};UID={user};PWD={password};ClientCharset=UTF-8;TDS_Version=7.4"
    engine = sa.create_engine("mssql+pyodbc:///?odbc_connect=" + urllib.parse.quote(words))
else:
    engine = sa.create_engine(f"mssql+pymssql://{user}:{password}@127.0.0.1:{port}/main?tds_version=7.3")
Base = declarative_base()


class Parent(Base):
    __tablename__ = "parents"
    id = sa.Column(sa.Integer, primary_key=True)
    name = sa.Column(sa.Unicode(40), nullable=False, unique=True)
    plain = sa.Column(sa.String(40))
    price = sa.Column(sa.Numeric(12, 3), server_default="0")
    moment = sa.Column(sa.DateTime)
    day = sa.Column(sa.Date)
    raw = sa.Column(sa.LargeBinary)
    real = sa.Column(sa.Float(53))
    text = sa.Column(sa.UnicodeText)
    children = relationship("Child")


class Child(Base):
    __tablename__ = "children"
    id = sa.Column(sa.Integer, primary_key=True)
    parent = sa.Column(sa.ForeignKey("parents.id", name="FK_kid"))
    label = sa.Column(sa.Unicode(10), index=True)


values = {"name": "it's 中😀", "plain": "货物", "price": decimal.Decimal("12345678.125"),
          "moment": datetime.datetime(2026, 11, 3, 9, 8, 7, 123000), "day": datetime.date(2026, 11, 3),
          "raw": bytes(range(256)) * 400, "real": 0.1, "text": "x" * 50000 + "中"}
Base.metadata.create_all(engine)
seen = sa.inspect(engine)
print("columns:", *(f"{c['name']} {c['type'].__class__.__name__}" for c in seen.get_columns("children")))
print("keys:", seen.get_pk_constraint("children"), [(k["name"], k["referred_table"]) for k in seen.get_foreign_keys("children")],
      [i["column_names"] for i in seen.get_indexes("children")])
with Session(engine) as session:
    parent = Parent(**values, children=[Child(label="a"), Child(label="b")])
    session.add_all([parent, Parent(name="empty")])
    session.commit()
    session.expire_all()
    for name, value in values.items():
        if getattr(parent, name) != value:
            print("wrong:", name, repr(getattr(parent, name))[:80])
    empty = session.query(Parent).filter_by(name="empty").one()
    print("inserted:", [child.id for child in parent.children], empty.price, empty.moment, empty.raw)
    try:
        with session.begin_nested():
            session.add(Parent(name="gone"))
            session.flush()
            session.add(Parent(name="empty"))
            session.flush()
    except sa.exc.IntegrityError as error:
        print("error:", "2627" in str(error.orig))
    session.commit()
    print("kept:", [row.id for row in session.query(Parent).order_by(Parent.id).offset(0).limit(5)])
with engine.begin() as connection:
    made = connection.execute(sa.insert(Child).returning(Child.id, Child.label), {"label": "c"}).fetchall()
    print("returned:", made, connection.execute(sa.delete(Child).where(Child.label == "c").returning(Child.label)).fetchall())
Base.metadata.drop_all(engine)
